// Every popup of a recorder's card on the devices page, and every result it raises, left by the
// keys or by the pointer in the real program with a CDC recorder behind a pseudo-terminal: the
// keyboard focus is then back on the card's control that asked the question, or on the page's
// navigation entry after a control that acts at once, and a Return and a Space that follow send
// the recorder nothing and store nothing.
#include "support/db_caught_up.h"
#include "support/read_file.h"
#include "support/recorder_polls.h"
#include "support/scripted_dialogs.h"
#include "usb/usb_frame.h"
#include "wired_recorders.h"

#include <functional>

namespace quorv::test {
namespace {

constexpr const char* kMac = "24:0A:C4:12:34:56";

enum class Closing { Keys, Pointer };

class DevicesFocusWired : public WiredRecorders {
protected:
    ScriptedDialogs::Installed dialogs;
    sim::RecorderCore* recorder = nullptr;

    struct Case {
        const char* name;
        // The card's control that opens it, pressed by Space after Tab or clicked; null for the
        // question of a tag read at the recorder while the focus is on "Synchronizuj czas".
        const char* opener;
        std::function<void(Closing)> answer;  // what the user does in the popup before its result
        std::function<bool()> result_shown;
        // The result's button, pressed by Space after Tab or clicked; by the keys Return closes
        // the result where `return_closes`. Null where the answer closes the popup.
        const char* close_button;
        bool return_closes;
        // The object name of the control with the focus afterwards, by the keys and by the pointer
        // (a drawn button takes no focus from a click: the focus stays where the last case left it).
        const char* focused;
        const char* focused_by_pointer;
    };

    void SetUp() override {
        WiredRecorders::SetUp();
        const auto firmware = home() / "firmware.bin";
        write(firmware, std::string(3000, '\x5A'));
        // Every file dialog that opens picks the image, so a stray press would upload it again.
        dialogs->answers.assign(8, firmware);
        recorder = &add_cdc(0x56, 3, "Hala A");
        start();
        window->navigate(static_cast<int>(Page::Devices));
        ASSERT_TRUE(recorders_listed());
    }

    // Tabs from the navigation to the card's control.
    bool tab_to(const char* control) {
        driver.item("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && focused() != part(kMac, control); ++i) driver.key(Qt::Key_Tab);
        return focused() == part(kMac, control);
    }
    // Tabs inside the open popup to its button and presses Space.
    void press_by_keys(const char* button) {
        for (int i = 0; i < 20 && focused_name() != button; ++i) driver.key(Qt::Key_Tab);
        ASSERT_EQ(focused_name(), std::string(button));
        driver.key(Qt::Key_Space);
    }
    void press(const char* button, Closing closing) {
        ASSERT_TRUE(wait_for([&] { return driver.named(button) && driver.named(button)->isEnabled(); })) << button;
        if (closing == Closing::Keys) {
            ASSERT_NO_FATAL_FAILURE(press_by_keys(button));
        } else {
            driver.click(driver.named(button));
        }
    }

    // What the recorder got beyond the link's polls of its register block, one frame's first bytes a line.
    std::vector<std::string> frames_beyond_polls() const {
        const usb::UsbFrame poll = usb::read_frame(usb::kRegisterBlock, 16);
        std::vector<std::string> out;
        for (const sim::Frame64& frame : recorder->frames()) {
            if (std::equal(frame.begin(), frame.end(), poll.begin() + 1)) continue;
            out.push_back(QByteArray(reinterpret_cast<const char*>(frame.data()), 8).toHex(' ').toStdString());
        }
        return out;
    }
    // The stored recorders, events, tags and workers, and the settings file.
    std::vector<std::string> stored() const {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT mac || '|' || IFNULL(alias, '') FROM devices ORDER BY mac",
                                "SELECT COUNT(*) || ' events' FROM events",
                                "SELECT token || '|' || IFNULL(worker_id, '') FROM cards ORDER BY token",
                                "SELECT COUNT(*) || ' workers' FROM workers"})
            for (const std::string& row : stored_column(sql)) all.push_back(row);
        all.push_back(read_file(app_folder() / "settings.json"));
        return all;
    }

    void run(const Case& c, Closing closing) {
        if (!c.opener) {
            ASSERT_TRUE(tab_to("sync_time_button"));
            recorder->set_last_card({0x00, 0x00, 0x00, 0x00, 0xC5});
        } else if (closing == Closing::Keys) {
            ASSERT_TRUE(tab_to(c.opener));
            driver.key(Qt::Key_Space);
        } else {
            click_in(kMac, c.opener);
        }
        ASSERT_NO_FATAL_FAILURE(c.answer(closing));
        ASSERT_TRUE(wait_for(c.result_shown, 40000));
        if (c.return_closes && closing == Closing::Keys) {
            driver.key(Qt::Key_Return);
        } else if (c.close_button) {
            ASSERT_NO_FATAL_FAILURE(press(c.close_button, closing));
        }
        ASSERT_TRUE(wait_for([&] { return !popup_open(); }));

        // What the popup's action sent and stored is through, and shown, before the keys.
        ASSERT_TRUE(link_went_round(*recorder));
        ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
        EXPECT_EQ(focused_name(), std::string(closing == Closing::Keys ? c.focused : c.focused_by_pointer));
        const std::vector<std::string> before = stored();
        const std::size_t dialogs_opened = dialogs->opens.size();
        recorder->clear_frames();
        driver.key(Qt::Key_Return);
        driver.key(Qt::Key_Space);
        ASSERT_TRUE(link_went_round(*recorder));
        ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
        EXPECT_EQ(frames_beyond_polls(), std::vector<std::string>{});
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(dialogs->opens.size(), dialogs_opened);

        // A question the keys opened again (the alias popup) is left by Escape.
        if (popup_open()) driver.key(Qt::Key_Escape);
        ASSERT_TRUE(wait_for([&] { return !popup_open(); }));
    }

    std::vector<Case> cases() {
        auto shown = [this](const char* name) { return [this, name] { return driver.named(name) != nullptr; }; };
        auto nothing = [](Closing) {};
        auto edit_alias = [this](Closing closing) {
            ASSERT_TRUE(wait_for([&] { return driver.named("alias_field") != nullptr; }));
            if (closing == Closing::Pointer) driver.click(driver.named("alias_field"));
            driver.key(Qt::Key_A, Qt::ControlModifier);
            driver.type("Brama");
            if (closing == Closing::Keys) {
                driver.key(Qt::Key_Return);
            } else {
                driver.click(driver.named("save_button"));
            }
        };
        auto confirm_erase = [this](Closing closing) { ASSERT_NO_FATAL_FAILURE(press("erase_confirm_button", closing)); };
        auto answer_escape = [this](Closing closing) {
            ASSERT_TRUE(wait_for([&] { return driver.named("tag_field") != nullptr; }));
            if (closing == Closing::Keys) {
                driver.key(Qt::Key_Escape);
            } else {
                driver.click(driver.named("cancel_button"));
            }
        };
        auto firmware_done = [this] {
            for (QObject* o : driver.of_type("FirmwareDonePopup"))
                if (o->property("opened").toBool()) return true;
            return false;
        };
        return {
            {"alias", "change_alias_button", edit_alias, shown("alias_result"), "save_button", true,
             "change_alias_button", "change_alias_button"},
            {"clock", "sync_time_button", nothing, shown("result_line"), "close_button", true, "nav_devices",
             "nav_devices"},
            {"WiFi reset", "wifi_reset_button", nothing, shown("wifi_result_message"), "close_button", false,
             "nav_devices", "nav_devices"},
            {"fetch summary", "fetch_events_button", nothing, shown("summary_line"), "close_button", false,
             "nav_devices", "nav_devices"},
            {"erase", "erase_button", confirm_erase, shown("result_line"), "close_button", false, "erase_button",
             "nav_devices"},
            {"tag question", nullptr, answer_escape, [] { return true; }, nullptr, false, "nav_devices",
             "nav_devices"},
            {"firmware from a file", "firmware_file_button", nothing, firmware_done, "close_button", false,
             "nav_devices", "nav_devices"},
        };
    }
};

TEST_F(DevicesFocusWired, AfterEachCardPopupLeftByTheKeysNoKeyActsOnTheRecorder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(run(c, Closing::Keys));
    }
}

TEST_F(DevicesFocusWired, AfterEachCardPopupLeftByThePointerNoKeyActsOnTheRecorder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(run(c, Closing::Pointer));
    }
}

}  // namespace
}  // namespace quorv::test
