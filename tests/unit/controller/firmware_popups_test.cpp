// The firmware popups in the real main window under offscreen: the progress popup follows the
// UiFirmware values, the done and failed reports replace it only for the followed recorder, and the
// devices view's forced-update popup asks before an update, by clicks and keys.
#include "controller/firmware_handlers.h"
#include "controller/handler_context.h"
#include "firmware_rig.h"
#include "support/queued_work.h"

#include <QColor>
#include <gtest/gtest.h>

namespace quorv {
namespace {

constexpr const char* kMac = "24:0A:C4:12:34:56";

struct FirmwarePopups : test::FirmwareWindow {
    void SetUp() override {
        FirmwareWindow::SetUp();
        open_window();
    }

    // What a start of an update writes, ending with the tick that opens the progress popup.
    void start_update(const QString& previous, const QString& target, bool from_server) {
        auto& f = firmware();
        f.set_firmware_device_key(kMac);
        f.set_firmware_device("K513W (Biuro)");
        f.set_has_download_stage(from_server);
        f.set_previous_version(previous);
        f.set_firmware_version(target);
        // Raised by one rather than set to a fixed number, so that each start is a change. Written
        // last, since the popup it opens shows the values above.
        f.set_firmware_open_tick(f.get_firmware_open_tick() + 1);
        // A failed ASSERT ends only this helper, which has to return void for it; the calling test
        // runs on.
        ASSERT_TRUE(wait_until([&] { return open_popups("FirmwareProgressPopup").size() == 1; }));
    }
    // Needs an open progress popup, as start_update leaves it: front() of an empty list is
    // undefined.
    QObject* progress() { return open_popups("FirmwareProgressPopup").front(); }
    QRectF geometry(QObject* popup) {
        return {popup->property("x").toReal(), popup->property("y").toReal(), popup->property("width").toReal(),
                popup->property("height").toReal()};
    }
    // Popups share item names such as close_button, so the first visible item of that name is
    // measured. With none visible, the empty rectangle fails the comparison.
    QRectF button_rect(QObject* popup, const char* name) {
        for (QObject* o : all([name](QObject* o) { return o->objectName() == name; }))
            if (auto* item = qobject_cast<QQuickItem*>(o); item && item->isVisible()) return rect_in(popup, item);
        return {};
    }
    // A missing item gives an invalid QColor, which equals none of the expected colours, so the
    // check fails instead of reading through a null pointer.
    QColor color_of(const char* name) { return named(name) ? named(name)->property("color").value<QColor>() : QColor(); }
};

TEST_F(FirmwarePopups, ProgressPopupOfAFileUploadCannotBeClosedByTheUser) {
    start_update("1.0.7", "nieznana", false);
    QObject* popup = progress();
    EXPECT_EQ(popup->property("title").toString(), "Rejestrator K513W (Biuro)");
    EXPECT_EQ(geometry(popup), QRectF(430, 320, 420, 260));
    EXPECT_EQ(text_of("heading_text"), "Aktualizacja oprogramowania");
    EXPECT_EQ(text_of("warning_text"), "Nie odłączaj rejestratora");
    EXPECT_EQ(color_of("warning_text"), QColor("#FF5722"));
    EXPECT_EQ(named("download_row"), nullptr) << "a file upload has no download stage";
    ASSERT_NE(named("write_row"), nullptr);
    EXPECT_EQ(item("write_row")->property("label").toString(), "Zapis");
    EXPECT_EQ(item("restart_row")->property("label").toString(), "Uruchamianie");

    QQuickItem* close = named("close_button");
    ASSERT_NE(close, nullptr);
    // In the popup's own coordinates: 130 + 160 / 2 = 210 is the middle of the 420 px width, and
    // 216 + 30 = 246 leaves 14 px below the button.
    EXPECT_EQ(rect_in(popup, close), QRectF(130, 216, 160, 30));
    EXPECT_FALSE(close->isEnabled());
    EXPECT_DOUBLE_EQ(close->opacity(), 0.5);
    // The disabled button, two keys and a click at (100, 100), outside the popup that begins at
    // (430, 320), must all do nothing.
    click(close);
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    click_at(QPointF(100, 100));
    // Runs what the clicks and keys queued; without it the popup could still count as open
    // although it was about to close.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups("FirmwareProgressPopup").size(), 1u);

    firmware().set_firmware_device("");
    EXPECT_EQ(popup->property("title").toString(), "Aktualizacja oprogramowania");
}

TEST_F(FirmwarePopups, VersionMarkersFollowTheTwoVersionTexts) {
    struct Case {
        const char* previous;
        const char* target;
        const char* previous_marker;  // nullptr: absent
        bool arrow;
        const char* target_marker;
    };
    // The arrow needs both texts. The first marker shown brings the space that parts it from the
    // heading, so the target is " 1.0.9" alone but "1.0.9" after the arrow, which has its own
    // spaces. Only an empty text counts as absent: " " is kept, shown as two spaces and followed
    // by the arrow.
    const Case cases[] = {
        {"1.0.7", "1.0.9", " 1.0.7", true, "1.0.9"},
        {"", "1.0.9", nullptr, false, " 1.0.9"},
        {"1.0.7", "", " 1.0.7", false, nullptr},
        {"", "", nullptr, false, nullptr},
        {" ", "1.0.9", "  ", true, "1.0.9"},
    };
    // Opened once; the cases then change the texts of the open popup, so each also checks that the
    // markers of the case before are gone.
    start_update("", "", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.previous) + " / " + c.target);
        firmware().set_previous_version(c.previous);
        firmware().set_firmware_version(c.target);
        // Looked up again for each case, because an absent marker has no item to find; presence is
        // asserted before a text is read.
        QQuickItem* previous = named("previous_marker");
        QQuickItem* arrow = named("arrow_marker");
        QQuickItem* target = named("target_marker");
        ASSERT_EQ(previous != nullptr, c.previous_marker != nullptr);
        if (previous) {
            EXPECT_EQ(previous->property("text").toString(), c.previous_marker);
        }
        ASSERT_EQ(arrow != nullptr, c.arrow);
        if (arrow) {
            EXPECT_EQ(arrow->property("text").toString(), " -> ");
        }
        ASSERT_EQ(target != nullptr, c.target_marker != nullptr);
        if (target) {
            EXPECT_EQ(target->property("text").toString(), c.target_marker);
        }
    }
    firmware().set_previous_version("1.0.7");
    firmware().set_firmware_version("1.0.9");
    EXPECT_EQ(color_of("previous_marker"), QColor("#FF5722"));
    EXPECT_EQ(color_of("arrow_marker"), QColor("#E8E8E8"));
    EXPECT_EQ(color_of("target_marker"), QColor("#4CAF50"));
    // The heading and its markers are centred as one run.
    QQuickItem* row = named("heading_row");
    const QRectF run = rect_in(progress(), row);
    // Half the popup's 420 px width, with 1 px allowed for a run that is not a whole number of
    // pixels wide.
    EXPECT_NEAR(run.x() + run.width() / 2, 210, 1);
}

TEST_F(FirmwarePopups, StageBarsShowTheirPercentHeldWithinTheBar) {
    start_update("1.0.7", "1.0.9", true);
    ASSERT_NE(named("download_row"), nullptr) << "an update from the server has a download stage";
    EXPECT_EQ(item("download_row")->property("label").toString(), "Pobieranie");
    struct Case {
        int percent;
        double fill;      // of the 180 px
        double fraction;  // the value as given
    };
    // The 180 px bar fills 1.8 px per percent: 45 gives 81. At 150 the fill stops at 180 while the
    // row's fraction stays 1.5, so the limit is applied by the bar and not to the value handed to
    // it.
    for (const Case c : {Case{0, 0, 0}, Case{45, 81, 0.45}, Case{100, 180, 1}, Case{150, 180, 1.5}}) {
        SCOPED_TRACE(c.percent);
        firmware().set_firmware_percent(c.percent);
        firmware().set_write_percent(c.percent);
        firmware().set_restart_percent(c.percent);
        for (const char* row_name : {"download_row", "write_row", "restart_row"}) {
            SCOPED_TRACE(row_name);
            QQuickItem* row = named(row_name);
            QQuickItem* bar = nullptr;
            // The rows all call their bar stage_bar, so it is looked for among this row's own
            // children and not by name in the whole window.
            for (QQuickItem* child : row->childItems())
                if (child->objectName() == "stage_bar") bar = child;
            ASSERT_NE(bar, nullptr);
            EXPECT_DOUBLE_EQ(bar->property("position").toDouble() * bar->width(), c.fill);
            EXPECT_DOUBLE_EQ(row->property("fraction").toDouble(), c.fraction);
            const QRectF place = rect_in(progress(), bar);
            // 420 - 194 = 226, and 226 + 180 = 406 leaves 14 px to the popup's right edge. The
            // rows share this place, so the bars line up.
            EXPECT_EQ(place.x(), 420 - 194);
            EXPECT_EQ(place.size(), QSizeF(180, 20));
        }
    }
}

TEST_F(FirmwarePopups, OnlyTheFollowedRecordersReportReplacesTheProgressPopup) {
    start_update("1.0.7", "1.0.9", true);
    // Neither report may match: the first names another recorder, the second the followed one in
    // lower-case letters, since the key is compared as exact text.
    app->invoke_show_firmware_done("AA:BB:CC:DD:EE:FF");
    app->invoke_show_firmware_failed("24:0a:c4:12:34:56");
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popup_types(), std::vector<std::string>{"FirmwareProgressPopup"});

    firmware().set_installed_version("1.0.9");
    app->invoke_show_firmware_done(kMac);
    ASSERT_TRUE(wait_until([&] { return open_popup_types() == std::vector<std::string>{"FirmwareDonePopup"}; }));
    QObject* done = open_popups("FirmwareDonePopup").front();
    EXPECT_EQ(done->property("title").toString(), "Rejestrator K513W (Biuro)");
    EXPECT_EQ(text_of("first_line"), "Aktualizacja oprogramowania powiodła się");
    EXPECT_EQ(text_of("second_line"), "Zainstalowana wersja: 1.0.9");
    EXPECT_EQ(color_of("first_line"), QColor("#4CAF50"));
    EXPECT_EQ(geometry(done), QRectF(430, 320, 420, 260));
    EXPECT_EQ(button_rect(done, "close_button"), QRectF(130, 216, 160, 30));

    app->invoke_show_firmware_done(kMac);
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups("FirmwareDonePopup").size(), 1u) << "a second report leaves one popup";

    // One main-window popup at a time: the failed report waits for the done popup.
    firmware().set_firmware_device("");
    app->invoke_show_firmware_failed(kMac);
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popup_types(), std::vector<std::string>{"FirmwareDonePopup"});
    click(named("close_button"));
    ASSERT_TRUE(wait_until([&] { return open_popup_types() == std::vector<std::string>{"FirmwareFailedPopup"}; }));
    QObject* failed = open_popups("FirmwareFailedPopup").front();
    // With the device name cleared above, the failed popup shows its own general title instead of
    // the recorder's.
    EXPECT_EQ(failed->property("title").toString(), "Aktualizacja firmware zakończona niepowodzeniem");
    EXPECT_EQ(text_of("first_line"), "Aktualizacja oprogramowania nie powiodła się");
    EXPECT_EQ(text_of("second_line"), "Połączenie z urządzeniem zostało zerwane");
    EXPECT_EQ(color_of("second_line"), QColor("#FF5722"));

    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    click_at(QPointF(100, 100));
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups("FirmwareFailedPopup").size(), 1u) << "only its button closes it";
    click(named("close_button"));
    ASSERT_TRUE(wait_until([&] { return open_popup_types().empty(); }));
}

TEST_F(FirmwarePopups, LongTextsMakeTheResultPopupHigherWithTheButtonBelowThem) {
    // The report is matched against this key: the done popup opens although no progress popup was
    // open.
    firmware().set_firmware_device_key(kMac);
    firmware().set_installed_version(QString("1.0.9 ").repeated(150));
    app->invoke_show_firmware_done(kMac);
    ASSERT_TRUE(wait_until([&] { return open_popups("FirmwareDonePopup").size() == 1; }));
    QObject* done = open_popups("FirmwareDonePopup").front();
    const QRectF popup = geometry(done);
    EXPECT_GT(popup.height(), 260);
    const QRectF line = rect_in(done, named("second_line"));
    const QRectF button = button_rect(done, "close_button");
    EXPECT_GE(button.y(), line.bottom() + 10);
    // The button keeps to the bottom as the popup grows: 30 px of height and 14 px of margin make
    // 44, which at the usual 260 px gives y = 216.
    EXPECT_EQ(button.y(), popup.height() - 44);
}

// The devices view with a recording update handler in place of the real one.
struct ForcedUpdate : FirmwarePopups {
    std::vector<std::pair<QString, QString>> calls;  // MAC, UiDevices.action_device_text at the call

    void SetUp() override {
        FirmwarePopups::SetUp();
        // The text is read inside the callback, so a label written only after the handler was
        // raised would be recorded with its old value.
        firmware().on_update_firmware([this](const QString& mac) { calls.emplace_back(mac, devices().get_action_device_text()); });
        app->navigate(static_cast<int>(Page::Devices));
    }
    // What the card's update button does for a recorder without newer firmware.
    void ask(const QString& label) {
        // The key and the label come before the tick, since the tick opens the popup. It is
        // raised, not set, so that a second ask is a change too.
        devices().set_firmware_target_key(kMac);
        devices().set_firmware_target_text(label);
        devices().set_force_firmware_tick(devices().get_force_firmware_tick() + 1);
    }
    bool shown() { return open_popups("ForceFirmwarePopup").size() == 1; }
};

TEST_F(ForcedUpdate, ContinueStartsTheUpdateOnceAndCloses) {
    ask("K513W (Biuro)");
    ASSERT_TRUE(wait_until([&] { return shown(); }));
    QObject* popup = open_popups("ForceFirmwarePopup").front();
    EXPECT_EQ(popup->property("title").toString(), "Rejestrator K513W (Biuro)");
    EXPECT_EQ(text_of("force_message"),
              "Wygląda na to, że rejestrator jest zaktualizowany do najnowszej wersji. Czy kontynuować?");
    EXPECT_EQ(color_of("force_message"), QColor("#FF5722"));
    QQuickItem* go = named("continue_button");
    QQuickItem* cancel = named("cancel_button");
    ASSERT_TRUE(go && cancel);
    // The button's place in the window less its place in the popup leaves the popup's top-left
    // corner: (444, 536) - (14, 216) = (430, 320).
    const QPointF origin = go->window()->contentItem()->mapFromItem(go, QPointF(0, 0));
    EXPECT_EQ(origin - rect_in(popup, go).topLeft(), QPointF(430, 320)) << "centred on the main window";
    // Two 191 px buttons with 14 px at either side and 10 px between them: 14 + 191 + 10 + 191 +
    // 14 = 420.
    EXPECT_EQ(rect_in(popup, go), QRectF(14, 216, 191, 30));
    EXPECT_EQ(rect_in(popup, cancel), QRectF(215, 216, 191, 30));
    EXPECT_EQ(go->property("text").toString(), "Kontynuuj");
    EXPECT_EQ(go->property("rest_color").value<QColor>(), QColor("#6E2B22"));
    EXPECT_EQ(go->property("caption_color").value<QColor>(), QColor("#FF5722"));

    // Emptied so that the label found after the click can only have been written because of it.
    devices().set_action_device_text("");
    click(go);
    ASSERT_TRUE(wait_until([&] { return !shown(); }));
    EXPECT_EQ(calls, (std::vector<std::pair<QString, QString>>{{kMac, "K513W (Biuro)"}}));
    EXPECT_EQ(devices().get_action_device_text(), "K513W (Biuro)");
}

TEST_F(ForcedUpdate, CancelKeysAndClicksBesideRaiseNothing) {
    ask("");
    ASSERT_TRUE(wait_until([&] { return shown(); }));
    EXPECT_EQ(open_popups("ForceFirmwarePopup").front()->property("title").toString(), "Aktualizacja oprogramowania");
    // The keys must not count as consent: the update starts by a click on the continue button, and
    // the question stays until a button is clicked.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    click_at(QPointF(100, 100));
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_TRUE(shown());
    click(named("cancel_button"));
    ASSERT_TRUE(wait_until([&] { return !shown(); }));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(devices().get_firmware_target_key(), kMac) << "the target stays for the next ask";
}

TEST_F(ForcedUpdate, TwoAsksLeaveOnePopupWithTheLaterLabel) {
    ask("K513W (Hala)");
    // Asked again without a wait: the second tick must not open another popup, and the title has
    // to follow the later text.
    ask("K513W (Biuro)");
    ASSERT_TRUE(wait_until([&] { return shown(); }));
    ASSERT_TRUE(test::queued_work_done());
    const auto popups = open_popups("ForceFirmwarePopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->property("title").toString(), "Rejestrator K513W (Biuro)");
}

// The same with the real update handler and the update thread's channel held by the test.
struct ForcedUpdateStarted : FirmwarePopups {
    Receiver<update::UpdateCommand> update;

    void SetUp() override {
        FirmwarePopups::SetUp();
        auto [sender, receiver] = make_channel<update::UpdateCommand>();
        // Kept in the fixture so that the channel stays open and the sent job can be taken after
        // the click.
        update = std::move(receiver);
        // This context ends with SetUp while the click comes later, so the handlers must keep
        // copies of what they use from it, not references.
        controller::HandlerContext context;
        context.update = sender;
        context.window = app.get();
        controller::register_firmware_handlers(context);
        app->navigate(static_cast<int>(Page::Devices));
    }
};

TEST_F(ForcedUpdateStarted, ContinueReplacesTheQuestionByTheProgressPopup) {
    UiDeviceRow row;
    row.mac = kMac;
    row.model_number = 513;
    row.connection = 2;
    row.usb_attached = true;
    row.firmware_text = "1.0.9";
    devices().set_connected_devices({row});
    devices().set_firmware_target_key(kMac);
    devices().set_firmware_target_text("K513W (MAC:24:0A:C4:12:34:56)");
    devices().set_force_firmware_tick(1);
    ASSERT_TRUE(wait_until([&] { return open_popups("ForceFirmwarePopup").size() == 1; }));

    click(named("continue_button"));
    // The whole list is compared, so the question must have closed and not merely been joined by
    // the progress popup.
    ASSERT_TRUE(wait_until([&] { return open_popup_types() == std::vector<std::string>{"FirmwareProgressPopup"}; }));
    EXPECT_EQ(devices().get_action_device_text(), "K513W (MAC:24:0A:C4:12:34:56)");
    const auto sent = update.try_recv();
    ASSERT_TRUE(sent);
    const auto& job = std::get<update::command::UpdateFirmware>(*sent);
    EXPECT_EQ(job.mac, kMac);
    // The recorder is on the cable and no discovery entry was made for it, so the job carries no
    // network address.
    EXPECT_EQ(job.address, std::nullopt);
    EXPECT_EQ(job.model, 513);
    EXPECT_FALSE(update.try_recv()) << "one update per click";
    // No newer firmware on offer: the heading names only the current version.
    EXPECT_EQ(text_of("previous_marker"), " 1.0.9");
    EXPECT_EQ(named("target_marker"), nullptr);
}

}  // namespace
}  // namespace quorv
