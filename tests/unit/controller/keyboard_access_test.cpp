// The drawn buttons as a screen reader and a keyboard find them in the real window: their role,
// name and place in the Tab order, the navigation's keys, the popups' buttons by Tab and Space, and
// the keys typed into a popup's first field right after it opens; the tables' current rows and the
// popups' texts as a screen reader reads them from the accessibility tree.
#include "contract/popup_names.h"
#include "contract/shared_globals.h"
#include "keyboard_window.h"
#include "support/screen_reader.h"
#include "views_window.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::test {
namespace {

// The tests set the window's state through the app's globals, let it settle, then send keys or
// reader presses and look at the focus, the open popups and the accessibility tree. What a control
// asks for is seen through callbacks that record their calls in local lists or counters, so a test
// can tell one press from none or two. Within a test the cases run in order on one window: a page
// opened or a global set by one case is still there for the next unless the loop resets it.
struct KeyboardAccess : KeyboardWindow {};

// Puts data behind the pages first, then shows each page or popup in turn and looks its buttons up
// by role and caption. The second half presses two of the buttons found through the accessibility
// tree and checks that the same callbacks and navigation follow as for a click.
TEST_F(KeyboardAccess, DrawnButtonsAreButtonsNamedByTheirCaptions) {
    ScreenReader reader;
    UiDeviceRow row;
    row.mac = "24:0A:C4:12:34:56";
    row.model_number = 513;
    row.connection = 2;
    row.usb_attached = true;
    app->global<UiDevices>().set_connected_devices({row});
    UiReaderRow tile;
    tile.reader_key = "1";
    tile.name = "Czytnik RFID K620";
    app->global<UiDevices>().set_keyboard_reader_rows({tile});
    app->global<UiUpdate>().set_update_available(true);
    app->global<CompanyContact>().set_website_text("www.example.com");
    QStringList reset;
    // Records the mac handed over, so that the press further down proves both that the reset was
    // asked for once and that it was for the connected recorder.
    app->global<UiDevices>().on_wifi_reset([&](const QString& mac) { reset << mac; });

    struct Case {
        // The search is confined to this item, as the same caption may be on several views.
        const char* where;  // a QML type the button lies in
        std::function<void()> show;
        const char* caption;
        // The expected activeFocusOnTab of the button. It is false for the navigation's entry,
        // which is still found as a button although Tab does not stop at each entry.
        bool tab_stop;
    };
    // Gives back a function instead of navigating at once, as the cases are listed first and shown
    // later, one by one, in the loop. The page is captured by value because the parameter is gone
    // by then.
    auto page = [&](Page p) { return [this, p] { app->navigate(static_cast<int>(p)); }; };
    // The devices page's question, which opens only while the page is shown.
    auto delete_popup = [&] {
        // The first pair of brackets builds the function and the second one runs it, so the page
        // is shown before the question is asked for.
        page(Page::Devices)();
        // Popups opened by a tick react to its change, so the next value is derived from the
        // current one. A fixed number would open nothing the second time it was set.
        app->global<UiDevices>().set_delete_open_tick(app->global<UiDevices>().get_delete_open_tick() + 1);
    };
    const std::vector<Case> cases{
        {"AppWindow", page(Page::Workers), "Urządzenia", false},  // the navigation takes one place, below
        {"DevicesPage", page(Page::Devices), "Reset fabryczny WiFi", true},
        {"DevicesPage", page(Page::Devices), "Wgraj firmware z pliku", true},
        {"DevicesPage", page(Page::Devices), "Wyczyść FLASH zdarzeń", true},
        {"DevicesPage", page(Page::Devices), "Aktualizuj oprogramowanie", true},
        {"DevicesPage", page(Page::Devices), "Ustawienia", true},
        {"EventsPage", [&] {
             // The count is part of the button's caption: with 2 set here the events page must
             // show the text with the 2 in it, and the lookup by caption fails on any other
             // number.
             app->global<UiEvents>().set_selected_workers_count(2);
             page(Page::Events)();
         }, "Wybrano 2 pracowników \u25BC", true},
        {"EventsPage", page(Page::Events), "Pracownik", true},  // a header cell, which sorts
        {"WorkersPage", page(Page::Workers), "Stanowisko", true},
        {"SettingsPage", page(Page::Settings), "Aktualizuj", true},
        {"SettingsPage", page(Page::Settings), "Sprawdź aktualizacje", true},
        {"AboutPage", page(Page::About), "Przejdź na stronę www.example.com", true},
        {"DeleteDevicePopup", delete_popup, "Usuń", true},
        {"DeleteDevicePopup", delete_popup, "Anuluj", true},
        {"DeviceClearPopup", [this] {
             // A result waits while the page's question is open.
             for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
             // Comes after the loop above has closed the device question that the two cases before
             // this one opened.
             app->invoke_show_device_clear("OK_ERASE_FLASH");
         }, "Zamknij", true},
    };
    for (const Case& c : cases) {
        c.show();
        settle();
        // The window itself is the root for the navigation, while the other cases start at the
        // first item of the named type. The std::string makes this a comparison of the text, where
        // two const char pointers would be compared by address.
        QObject* root = c.where == std::string("AppWindow") ? app->window() : first(c.where);
        ASSERT_TRUE(root) << c.where;
        const auto found = ScreenReader::find(root, QAccessible::Button, c.caption);
        // Stops the test here, since the next line takes the front of the list and an empty list
        // has none.
        ASSERT_FALSE(found.empty()) << c.where << ": " << c.caption;
        EXPECT_EQ(found.front()->activeFocusOnTab(), c.tab_stop) << c.caption;
    }

    // A reader's press acts as a click.
    for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
    // The last case leaves the recorder's result popup open and the about page behind it, so the
    // popups are closed and the devices page is shown again before its button is pressed.
    app->navigate(static_cast<int>(Page::Devices));
    settle();
    const auto wifi_reset = ScreenReader::find(first("DevicesPage"), QAccessible::Button, "Reset fabryczny WiFi");
    ASSERT_FALSE(wifi_reset.empty());
    EXPECT_TRUE(ScreenReader::press(wifi_reset.front()));
    // Compares the whole list: a press that fired twice would leave two entries and fail just as
    // one that fired never.
    EXPECT_EQ(reset, QStringList{"24:0A:C4:12:34:56"});
    const auto about = ScreenReader::find(app->window(), QAccessible::Button, "O programie");
    ASSERT_FALSE(about.empty());
    EXPECT_TRUE(ScreenReader::press(about.front()));
    // The devices page was shown just before, so the about page can only come from the press and
    // not from the case that opened it in the loop.
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::About));
}

// Follows one walk through the navigation without resetting it, so each block starts from the
// entry the last one ended on. Moving with the arrows only shifts the focus; the page changes with
// Space or Return, which is why the page is compared both before and after them.
TEST_F(KeyboardAccess, TabFromTheStartReachesTheNavigationWhoseArrowsMoveAndSpaceOrReturnOpens) {
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_text(), "Pracownicy") << "the entry of the view shown";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Three steps down from the first entry lead to the fourth, and one step up from there to the
    // third. Checking both shows that the keys move by one entry and in the order of the list.
    EXPECT_EQ(focused_text(), "Raporty");
    key(Qt::Key_Up);
    EXPECT_EQ(focused_text(), "Zdarzenia");
    // Down after End, and Up after Home below, try to go past the ends. The focus must stay on the
    // last or first entry and not wrap round to the other side.
    key(Qt::Key_End);
    key(Qt::Key_Down);
    EXPECT_EQ(focused_text(), "O programie") << "the last entry stays";
    key(Qt::Key_Home);
    key(Qt::Key_Up);
    EXPECT_EQ(focused_text(), "Pracownicy") << "the first entry stays";
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Workers)) << "moving opens nothing";

    // The focus is on the first entry, the reports are three steps below it and the devices one
    // more, hence four.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Devices));
    // From the devices one step up is the reports entry. Space opened the last page and Return
    // opens this one, so both keys are covered.
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Reports));

    key(Qt::Key_Tab);
    // QQuickRectangle is the C++ class behind QML's Rectangle, and inherits is also true for types
    // derived from it. This check goes by the kind of item and the next by its text, so together
    // they show that the focus has moved on.
    EXPECT_FALSE(app->window()->activeFocusItem()->inherits("QQuickRectangle")) << "Tab leaves the navigation";
    EXPECT_NE(focused_text(), "Raporty");
    // The shown view is now the reports, so coming back must land there. A navigation that always
    // took the focus on its first entry would give the workers entry instead.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused_text(), "Raporty") << "back on the shown view's entry";
}

// A drawn button (a header cell) acts once per key however long the key is held: Return at its press,
// Space at its release; a Space let go after the focus left and came back presses nothing.
TEST_F(KeyboardAccess, AButtonActsOncePerKeyReturnAtItsPressAndSpaceAtItsRelease) {
    // Counts the requests instead of looking at the sorted rows, since two sorts in a row could
    // leave a table looking as if one or none had been asked for.
    int sorts = 0;
    app->global<UiEvents>().on_sort_events([&](int, bool) { ++sorts; });
    app->navigate(static_cast<int>(Page::Events));
    settle();
    QQuickItem* cell = captioned("TableHeaderCell", "Pracownik");
    ASSERT_NE(cell, nullptr);
    struct Step {
        bool press;  // else a release
        Qt::Key key;
        // Marks the event as auto-repeat, as a platform does for a key kept down. The button has
        // to tell such a release from the real one at the end.
        bool repeat;  // sent while the key is held down
        // A running total since the start of the case, not the number for this step alone. In the
        // held Return case it is 1 after the first press and must still be 1 after the last
        // release.
        int sorts;    // the sorts asked for once it is taken
    };
    // The held Space is sent as pairs of a repeated release and a repeated press between the first
    // press and the last release. The total stays 0 through steps 0 to 4 and becomes 1 at step 5,
    // the only release not marked as a repeat. In the Tab case the same final release comes after
    // the focus has been away, and the total stays 0.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"Space", {{true, Qt::Key_Space, false, 0}, {false, Qt::Key_Space, false, 1}}},
        {"Space held down",
         {{true, Qt::Key_Space, false, 0},
          {false, Qt::Key_Space, true, 0},
          {true, Qt::Key_Space, true, 0},
          {false, Qt::Key_Space, true, 0},
          {true, Qt::Key_Space, true, 0},
          {false, Qt::Key_Space, false, 1}}},
        {"Space let go after Tab and Shift+Tab",
         {{true, Qt::Key_Space, false, 0},
          {true, Qt::Key_Tab, false, 0},
          {false, Qt::Key_Tab, false, 0},
          {true, Qt::Key_Backtab, false, 0},
          {false, Qt::Key_Backtab, false, 0},
          {false, Qt::Key_Space, false, 0}}},
        {"Return held down",
         {{true, Qt::Key_Return, false, 1},
          {true, Qt::Key_Return, true, 1},
          {true, Qt::Key_Return, true, 1},
          {false, Qt::Key_Return, false, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with the focus on the cell and a total of zero, so the expected numbers
        // do not depend on the cases before it.
        cell->forceActiveFocus();
        sorts = 0;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still among the
            // modifiers. The steps are sent as raw events, so both have to be given here.
            const Qt::KeyboardModifiers modifiers = s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            // Sends a single press or release with the repeat flag, so a press can be left without
            // its release while other keys are sent. The text is what the key would type, a space
            // for Space and nothing for the others.
            QTest::simulateEvent(app->window(), s.press, s.key, modifiers, s.key == Qt::Key_Space ? " " : "", s.repeat);
            // Checked after each step and not just at the end, because the moment of the action is
            // what differs between the two keys: Return counts at step 0, Space at its last
            // release.
            EXPECT_EQ(sorts, s.sorts) << "after step " << i;
        }
        // Holds for the Tab case too: Tab leads away and Shift+Tab back to the same cell, so there
        // the missing sort is not caused by the focus being somewhere else at the release.
        EXPECT_TRUE(cell->hasActiveFocus());
    }
}

// Each popup holds the keys while open: a key meant for the navigation behind it reaches nothing,
// Tab goes round the popup's buttons only, Space presses the focused one, and Return (and Escape,
// unless it cancels) does nothing.
TEST_F(KeyboardAccess, APopupsButtonsAreReachedByTabAndPressedBySpaceWhileNoKeyReachesTheViewBehind) {
    // Runs the same script over every popup listed: keys before the first Tab, Escape, one full
    // round of Tab, Return on the chosen button, and at last Space. Only Space may have an effect,
    // apart from Escape where the case says that it cancels.
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    auto& devices = app->global<UiDevices>();
    // Every callback adds its own label here, and the whole list is compared, so an action called
    // twice or a wrong one called besides the right one fails as well.
    QStringList actions;
    update.on_cancel_download([&] { actions << "cancel"; });
    update.on_download_update([&] { actions << "download"; });
    devices.on_erase_flash([&](const QString& key) { actions << "erase " + key; });
    auto& settings = app->global<UiSettings>();
    // A bool is formatted as 0 or 1, so the expected text ends in 0 when the box was not ticked at
    // the press.
    settings.on_export_db([&](bool anonymised) { actions << QString("export anonymised %1").arg(anonymised); });
    settings.on_import_db([&](bool keep) { actions << QString("import keeping devices %1").arg(keep); });
    app->global<UiFirmware>().on_update_firmware([&](const QString& key) { actions << "firmware " + key; });
    app->on_close_without_update([&] { actions << "close"; });
    // Only asks for the progress popup. Whether it shows a running, finished or failed download is
    // set by each case around this call.
    auto start_download = [&] { update.set_progress_open_tick(update.get_progress_open_tick() + 1); };

    struct Case {
        const char* name;
        std::function<void()> open;
        QStringList tab_order;  // the accessible names Tab reaches in turn
        // Counted from 0: in the version choice 3 means the fourth stop, the cancel button behind
        // the two builds and the update button.
        int pressed;            // the place in tab_order that Space presses
        QStringList actions;    // what the press invokes
        // Usually empty. It names a popup where the press opens another one, as the install button
        // does, or where it only toggles a box and leaves the popup open.
        QStringList after;      // the popups open after the press
        bool escape_cancels = false;
    };
    const QStringList zamknij{"Zamknij"};
    // The order matters. The cancelled erase and the cancelled forced firmware do not navigate
    // themselves: they rely on the case before them having shown the devices page. The confirmed
    // export follows the case that toggles the box and still expects 0, so a toggle must not
    // change what a later opening sends.
    const std::vector<Case> cases{
        {"erase result", [this] { app->invoke_show_device_clear("ERR_ERASE_FLASH"); }, zamknij, 0, {}, {}},
        {"import result", [this] { app->invoke_show_import_db_done(); }, zamknij, 0, {}, {}},
        {"fetch result", [this] {
             app->invoke_show_fetch_events();
             app->set_fetch_finished(true);
         }, zamknij, 0, {}, {}},
        {"WiFi result", [this] { app->invoke_show_wifi_result("OK_WIFI_RESET"); }, zamknij, 0, {}, {}},
        {"version choice", [&] {
             update.set_release_available(true);
             update.set_dev_build_available(true);
             update.set_version_open_tick(update.get_version_open_tick() + 1);
         }, {"Produkcyjna / release", "Rozwojowa / debug", "Aktualizuj", "Anuluj"}, 3, {}, {}},
        {"download progress", [&] {
             update.set_downloading(true);
             start_download();
         }, {"Anuluj"}, 0, {"cancel"}, {}},
        {"download done", [&] {
             // Here, and in the failed case below, the popup is asked for first and the outcome
             // set afterwards.
             start_download();
             update.set_download_done(true);
         }, zamknij, 0, {}, {}},
        {"download failed", [&] {
             start_download();
             update.set_update_error("Brak połączenia");
         }, zamknij, 0, {}, {}},
        {"close with an update", [this] { app->invoke_show_close_update(); },
         {"Zainstaluj", "Zamknij bez instalacji"}, 0, {"download"}, {"UpdateProgressPopup"}},
        {"close without the update", [this] { app->invoke_show_close_update(); },
         {"Zainstaluj", "Zamknij bez instalacji"}, 1, {"close"}, {}},
        {"erase confirmation", [&] {
             app->navigate(static_cast<int>(Page::Devices));
             devices.set_erase_device_key("24:0A:C4:12:34:56");
             devices.set_erase_open_tick(devices.get_erase_open_tick() + 1);
         }, {"Wyczyść", "Anuluj"}, 0, {"erase 24:0A:C4:12:34:56"}, {}, true},
        {"erase cancelled", [&] { devices.set_erase_open_tick(devices.get_erase_open_tick() + 1); },
         {"Wyczyść", "Anuluj"}, 1, {}, {}, true},
        // The check box comes first; Space toggles it.
        {"database export", [this] { app->invoke_show_export_db(); },
         {"Anonimizowana baza", "Eksportuj", "Anuluj"}, 0, {}, {"ExportDbPopup"}},
        {"database export confirmed", [this] { app->invoke_show_export_db(); },
         {"Anonimizowana baza", "Eksportuj", "Anuluj"}, 1, {"export anonymised 0"}, {}},
        {"database export cancelled", [this] { app->invoke_show_export_db(); },
         {"Anonimizowana baza", "Eksportuj", "Anuluj"}, 2, {}, {}},
        {"import options", [this] { app->invoke_show_import_db_options(); },
         {"Zachowaj aktualne dane urządzeń (zalecane)", "Wybierz", "Anuluj"}, 1, {"import keeping devices 1"}, {}},
        {"import options cancelled", [this] { app->invoke_show_import_db_options(); },
         {"Zachowaj aktualne dane urządzeń (zalecane)", "Wybierz", "Anuluj"}, 2, {}, {}},
        {"forced firmware", [&] {
             app->navigate(static_cast<int>(Page::Devices));
             devices.set_firmware_target_key("24:0A:C4:12:34:56");
             devices.set_force_firmware_tick(devices.get_force_firmware_tick() + 1);
         }, {"Kontynuuj", "Anuluj"}, 0, {"firmware 24:0A:C4:12:34:56"}, {}},
        {"forced firmware cancelled", [&] { devices.set_force_firmware_tick(devices.get_force_firmware_tick() + 1); },
         {"Kontynuuj", "Anuluj"}, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the navigation the focus before the popup opens. Keys that the popup let through
        // would then reach the entries, and the checks below would see the page change.
        item("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        c.open();
        settle();
        // Read after the opening, because some cases show another page in order to open their
        // popup.
        const int page = app->get_current_page();
        const QStringList shown = open_popup_types();
        ASSERT_EQ(shown.size(), 1);

        // Down followed by Space or Return is just what opens another view in the navigation, so
        // this sequence would show up as a changed page if the popup did not hold the keys.
        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(app->get_current_page(), page) << "the navigation behind gets no key";
        EXPECT_EQ(open_popup_types(), shown) << "no button is pressed before Tab";
        key(Qt::Key_Escape);
        settle();
        // After a cancelling Escape the popup is gone, so it is opened a second time for the rest
        // of the script. In the other cases Escape must have left it open, which the comparison
        // after this block confirms for both.
        if (c.escape_cancels) {
            EXPECT_TRUE(open_popups().empty()) << "Escape cancels";
            c.open();
            settle();
        }
        ASSERT_EQ(open_popup_types(), shown);

        // The first Tab goes from the freshly opened popup to its first button, so the names are
        // compared from the start of the list without a check before the loop.
        for (const QString& name : c.tab_order) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focused_name(), name);
        }
        // One Tab more than there are stops must be back at the first. With a single button that
        // means the same button again.
        key(Qt::Key_Tab);
        EXPECT_EQ(focused_name(), c.tab_order.front()) << "Tab stays in the popup";
        // The focus is on the first stop after the full round, so as many steps as the index lead
        // to the button wanted. For index 3 these are three, for index 0 none.
        for (int i = 0; i < c.pressed; ++i) key(Qt::Key_Tab);
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(open_popup_types(), shown) << "Return presses not even the focused button";
        // Covers all the keys sent so far in this case, the cancelling Escape included, since the
        // list was emptied at the end of the case before.
        EXPECT_TRUE(actions.isEmpty()) << actions.join(", ").toStdString();
        key(Qt::Key_Space);
        settle();
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(open_popup_types(), c.after);

        // Some presses leave a popup open, such as the toggled box or the progress popup after the
        // install button, and the next case expects exactly one.
        for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
        // Emptied after the closing, so anything a popup reports while it is closed from here does
        // not count for the next case.
        actions.clear();
        // These values live in the globals and not in the popups. Left as they are, a finished or
        // failed download would still be shown when a later case opens the same popup.
        app->set_fetch_finished(false);
        update.set_downloading(false);
        update.set_download_done(false);
        update.set_update_error("");
        settle();
    }
}

// Starts with the development build chosen, so that ending on the release build can only come from
// the keys.
TEST_F(KeyboardAccess, TheBuildToDownloadIsChosenByTabAndSpace) {
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    update.set_release_available(true);
    update.set_dev_build_available(true);
    update.set_use_dev_build(true);
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    settle();
    ASSERT_EQ(open_popup_types(), QStringList{"UpdateVersionPopup"});
    const auto release = ScreenReader::find(first("UpdateVersionPopup"), QAccessible::RadioButton, "Produkcyjna / release");
    ASSERT_EQ(release.size(), 1u);
    // Asks the accessibility interface anew at each call, so it gives the state as a screen reader
    // would hear it at that moment and not the one from before the key.
    auto checked = [](QQuickItem* item) { return QAccessible::queryAccessibleInterface(item)->state().checked; };
    EXPECT_FALSE(checked(release.front())) << "the development build is the default";

    // The first stop is the release choice, and Space ticks it. Two more Tabs pass the development
    // choice and reach the update button, the same order as in the list of popups above.
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(checked(release.front()));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "Aktualizuj");
    key(Qt::Key_Space);
    settle();
    // The choice has to be written back to the global, as that is where it is read here, and the
    // ticked radio button alone would not show it.
    EXPECT_FALSE(update.get_use_dev_build()) << "the release build is downloaded";
    EXPECT_EQ(open_popup_types(), QStringList{"UpdateProgressPopup"});

    // A build that is not offered is no Tab stop.
    for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
    // With one build left the second Tab already reaches the update button, where three were
    // needed with both on offer.
    update.set_dev_build_available(false);
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    settle();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "Aktualizuj");
}

// From its opening, Tab reaches a button of every input popup that closes it, and Space presses it;
// where Return confirms the popup, Return on the focused Cancel button cancels.
TEST_F(KeyboardAccess, TabFromTheOpeningReachesAClosingButtonOfEveryInputPopup) {
    // Goes through popups with very different contents, so it does not spell out their Tab order:
    // it only asks that the closing button is reached within a set number of steps and that
    // pressing it closes the popup.
    ScreenReader reader;
    auto& devices = app->global<UiDevices>();
    auto& workers = app->global<UiWorkers>();
    auto& reader_config = app->global<UiKeyboardReader>();
    QStringList answers;
    reader_config.on_reader_consent([&](bool accepted) { answers << QString("consent %1").arg(accepted); });
    // Nothing here may end up deleting. The device question is left with Return on its cancel
    // button, and a popup that took this Return as its confirmation would add an entry here.
    devices.on_delete_device([&](const QString& key) { answers << "delete " + key; });
    select_one_tag();
    struct Case {
        const char* popup;
        std::function<void()> open;
        const char* closer;
        // Space for all but the device question, which Return confirms and where the focused
        // button therefore has to win over the popup.
        Qt::Key press = Qt::Key_Space;
    };
    const std::vector<Case> cases{
        {"AddWorkerPopup", [&] { workers.set_add_worker_open_tick(workers.get_add_worker_open_tick() + 1); }, "Anuluj"},
        {"AssignTagPopup", on_page(Page::Tags, "assign_button"), "Anuluj"},
        {"AddEventPopup", on_page(Page::Events, "add_button"), "Anuluj"},
        {"NewTagPopup", [this] { app->invoke_show_new_tag("00000000B2", ""); }, "Anuluj"},
        {"SettingsRejectedPopup", [this] { app->invoke_show_settings_rejected("/tmp/settings.json.rejected"); }, "OK"},
        {"KeyboardReaderConfigPopup", [&] { reader_config.set_config_open_tick(reader_config.get_config_open_tick() + 1); },
         "Anuluj"},
        {"DeviceAliasPopup", [&] {
             app->navigate(static_cast<int>(Page::Devices));
             devices.set_alias_open_tick(devices.get_alias_open_tick() + 1);
         }, "Anuluj"},
        {"WifiPanel", [&] {
             // The panel is tried in two states, as its closing button has another caption while
             // it is loading than afterwards.
             devices.set_wifi_loading(true);
             devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
         }, "Anuluj"},
        {"WifiPanel", [&] {
             devices.set_wifi_loading(false);
             devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
         }, "Zamknij"},
        {"DeleteDevicePopup", [&] { devices.set_delete_open_tick(devices.get_delete_open_tick() + 1); }, "Anuluj",
         Qt::Key_Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        settle();
        ASSERT_EQ(open_popup_types(), QStringList{c.popup});
        // Stops as soon as the button has the focus, which may take no Tab at all. The limit of 12
        // ends the loop for a popup whose button is never reached, and the assertion after it then
        // reports which name had the focus.
        for (int i = 0; i < 12 && focused_name() != c.closer; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(focused_name(), c.closer);
        key(c.press);
        settle();
        EXPECT_TRUE(open_popups().empty());
    }
    // Looked at once, after all the popups: the only answer in the whole run is the refusal sent
    // on closing the reader's popup, so none of the other closings called either callback.
    EXPECT_EQ(answers, QStringList{"consent 0"}) << "the reader's question is declined, no recorder deleted";
}

// A popup with read-only fields opens with the focus on its first control that takes input, never
// in a read-only field; where none takes input at opening, the form holds the keys.
TEST_F(KeyboardAccess, APopupWithReadOnlyFieldsOpensWithTheFocusOnItsFirstInput) {
    // Fills one worker, one event and one tag and makes them current before the page buttons are
    // clicked, as the popups opened here are about the current row.
    UiWorkerRow worker;
    worker.id = 1;
    worker.first_name = "Anna";
    worker.last_name = "Nowak";
    worker.full_name = "Anna Nowak";
    worker.tags = "00000000A1";
    app->global<UiWorkers>().set_visible_workers({worker});
    app->global<UiWorkers>().set_selected_worker_index(0);
    UiEventRow event;
    event.worker = "Anna Nowak";
    event.tag = "00000000A1";
    event.marker = "Start";
    event.source = "USB";
    app->global<UiEvents>().set_events({event});
    app->global<UiEvents>().set_selected_event_index(0);
    select_one_tag();
    struct Case {
        const char* popup;
        std::function<void()> open;
        const char* focused;  // the object name of the focused item, "" for the form
    };
    const std::vector<Case> cases{
        {"DeleteWorkerPopup", on_page(Page::Workers, "delete_button"), ""},
        {"EditEventPopup", on_page(Page::Events, "edit_button"), "hour_field"},
        {"AssignTagPopup", on_page(Page::Tags, "assign_button"), "worker_chooser"},
        {"NewTagPopup", [this] { app->invoke_show_new_tag("00000000B2", ""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        settle();
        ASSERT_EQ(open_popup_types(), QStringList{c.popup});
        QQuickItem* focused = app->window()->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        // A name is compared directly. The other branch has none to compare, so the form is
        // recognised by its place in the item tree.
        if (*c.focused) {
            EXPECT_EQ(focused->objectName(), c.focused);
        } else {
            // QML gives its types class names with a generated ending, so only the beginning can
            // be compared. Items that are not visible are left out, as titles of closed popups may
            // still exist.
            const auto titles = all([](QObject* o) {
                auto* item = qobject_cast<QQuickItem*>(o);
                return item && item->isVisible() && QString(o->metaObject()->className()).startsWith("PopupTitle");
            });
            ASSERT_EQ(titles.size(), 1u);
            // The title lies inside the form, so an item that holds the focus and is an ancestor
            // of the title is the form or something around it, and not one of the fields.
            EXPECT_TRUE(focused->isAncestorOf(qobject_cast<QQuickItem*>(titles.front()))) << "the form holds the focus";
        }
        // An item without such a property gives an invalid value, which turns into false, so the
        // check also passes for the form and the chooser.
        EXPECT_FALSE(focused->property("readOnly").toBool());
        for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
        settle();
    }
}

// Return confirms the event form from each of its choices too, not only from its fields.
TEST_F(KeyboardAccess, ReturnOnAFocusedChoiceConfirmsTheEventForm) {
    // Opens the same form eight times. Each time the focus is moved one stop further back before
    // Return, so every choice gets its turn at confirming.
    auto& events = app->global<UiEvents>();
    QStringList added;
    // Only the worker and the tag are kept, which is enough to tell that the form was sent with
    // the values set below.
    events.on_add_event([&](qint64, const QString& worker, const QString& tag, const QString&, const QString&, qint64) {
        added << worker + " " + tag;
    });
    // The form gets its values through the globals and nothing is typed, so the keys sent are only
    // those that move the focus and the Return.
    events.set_worker_names({"Anna Nowak"});
    events.set_add_event_worker("Anna Nowak");
    events.set_add_event_tag("00AA000001");
    events.set_add_event_hour("08");
    events.set_add_event_minute("00");
    app->navigate(static_cast<int>(Page::Events));
    settle();
    // Back from the hour field: year, month, day, event type, recorder type, tag, worker.
    for (int back = 0; back <= 7; ++back) {
        SCOPED_TRACE(back);
        // Opened again in each round because the Return of the round before has closed it.
        click(named("add_button"));
        settle();
        ASSERT_EQ(open_popup_types(), QStringList{"AddEventPopup"});
        // No step leaves the focus on the hour field, three lead to the day and seven to the
        // worker.
        for (int i = 0; i < back; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(added, QStringList{"Anna Nowak 00AA000001"});
        EXPECT_TRUE(open_popups().empty());
        // Emptied so that each round expects exactly one event and not the sum of all the rounds.
        added.clear();
    }
}

// Fields, choices and table rows as a screen reader finds them: a field by its caption, a choice by
// its caption and the entry shown, a row by its texts (a deleted event's without their strokes) and
// selected while current.
TEST_F(KeyboardAccess, FieldsChoicesAndRowsAreToldApartByTheirNames) {
    // Looks the controls up by role and full name in the whole window. The events are set up so
    // that one row is plain and the other struck through, which shows that the strokes are in the
    // texts but not in what is read out.
    ScreenReader reader;
    auto& devices = app->global<UiDevices>();
    auto& workers = app->global<UiWorkers>();
    app->global<UiTags>().set_worker_choices({"— wybierz pracownika —", "— dodaj nowego —", "Anna Nowak"});
    select_one_tag();
    UiEventRow kept;
    kept.worker = "Jan Kowalski";
    kept.date_text = "02-01-2025 08:00";
    UiEventRow deleted;
    // U+0336 is a combining stroke laid over the character before it, so every letter is followed
    // by one. Read out, the four pairs here must be plain Anna; the tag and the date below are
    // built the same way.
    deleted.worker = "A\u0336n\u0336n\u0336a\u0336";
    deleted.tag = "0\u03360\u0336A\u0336A\u0336";
    deleted.date_text = "0\u03362\u0336-\u03360\u03361\u0336";
    // Written without strokes, as this note tells about the deletion and is expected in the row's
    // name unchanged.
    deleted.notes = "Usunięte ręcznie";
    app->global<UiEvents>().set_events({kept, deleted});
    app->global<UiSettings>().set_count_break(true);

    auto page = [this](Page p) { return [this, p] { app->navigate(static_cast<int>(p)); }; };
    // Shows the settings page and lets it settle before the tab is chosen, since the tabs are
    // looked up by their object name and have to be there by then.
    auto settings_tab = [this](int tab) {
        return [this, tab] {
            app->navigate(static_cast<int>(Page::Settings));
            settle();
            item("settings_tabs")->setProperty("currentIndex", tab);
        };
    };
    struct Case {
        std::function<void()> show;
        QAccessible::Role role;
        const char* name;
    };
    // A case with an empty function looks again at what the case before it has opened: the surname
    // in the worker popup and the chooser in the tag popup. Such a pair must stay together and in
    // this order.
    const std::vector<Case> cases{
        {page(Page::Workers), QAccessible::EditableText, "Filtruj:"},
        {[&] { workers.set_add_worker_open_tick(workers.get_add_worker_open_tick() + 1); }, QAccessible::EditableText, "Imię"},
        {[] {}, QAccessible::EditableText, "Nazwisko"},
        {[&] {
             for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
             app->navigate(static_cast<int>(Page::Devices));
             devices.set_alias_open_tick(devices.get_alias_open_tick() + 1);
         }, QAccessible::EditableText, "Alias"},
        {[&] {
             for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
             app->navigate(static_cast<int>(Page::Tags));
             settle();
             click(named("assign_button"));
         }, QAccessible::EditableText, "Znacznik"},
        {[] {}, QAccessible::ComboBox, "Pracownik: — wybierz pracownika —"},
        {settings_tab(1), QAccessible::EditableText, "Czas trwania przerwy (min)"},
        {settings_tab(1), QAccessible::ComboBox, "Przerwy wliczane do czasu pracy: Tak"},
        {settings_tab(2), QAccessible::EditableText, "Nazwa"},
        {settings_tab(3), QAccessible::ComboBox, "Kolejność: imię(imiona) + nazwisko"},
        {page(Page::Events), QAccessible::ComboBox, "Typ urządzenia: K512x"},
        {page(Page::Events), QAccessible::ListItem, "Jan Kowalski, 02-01-2025 08:00"},
        {page(Page::Events), QAccessible::ListItem, "Anna, 00AA, 02-01, Usunięte ręcznie"},
        {page(Page::Events), QAccessible::StaticText, "00AA"},
    };
    for (const Case& c : cases) {
        c.show();
        settle();
        // Exactly one match in the window. This also fails when a hidden field or a second control
        // answers to the same name, as a screen reader could not tell the two apart.
        EXPECT_EQ(ScreenReader::find(app->window(), c.role, c.name).size(), 1u) << c.name;
    }

    // The current row is the one selected.
    auto selected = [this](const char* name) {
        // A row that is not found counts as not selected. That cannot hide a missing row, because
        // each of the two rows is expected to be selected in one of the rounds below.
        const auto found = ScreenReader::find(app->window(), QAccessible::ListItem, name);
        return !found.empty() && QAccessible::queryAccessibleInterface(found.front())->state().selected;
    };
    // Starts with the second row and goes back to the first, checking both rows each time, so the
    // old row must lose the state when the new one gains it.
    for (int current : {1, 0}) {
        app->global<UiEvents>().set_selected_event_index(current);
        settle();
        EXPECT_EQ(selected("Jan Kowalski, 02-01-2025 08:00"), current == 0);
        EXPECT_EQ(selected("Anna, 00AA, 02-01, Usunięte ręcznie"), current == 1);
    }
}

// While a table holds the keys, its current row is the focused object of the accessibility tree,
// named by its texts: it moves with the arrows, leaves with the keys and comes back with them. A
// table without a current row that takes the keys by Tab has its first row focused, and current
// after the first arrow; Tab alone chooses no row.
TEST_F(KeyboardAccess, EveryTablesCurrentRowIsTheFocusedObjectAsTheArrowsMove) {
    // Fills all four tables, then plays the same keys on each of them. After each key it compares
    // the current row kept in the globals with the row that the accessibility tree reports as
    // focused, as the two could drift apart.
    ScreenReader reader;
    using W = UiWorkerRow;
    auto worker = [](const char* name, const char* position) {
        return row_of<W>(
            {{&W::full_name, name}, {&W::position, position}, {&W::department, "Biuro"}, {&W::tags, "00AA000001"}});
    };
    app->global<UiWorkers>().set_visible_workers(
        {worker("Anna Nowak", "Kadrowa"), worker("Jan Kowalski", "Magazynier"), worker("Ewa Lis", "Kierowca")});
    using T = UiTagRow;
    // The second tag has no worker, and its row is expected to be named by the tag alone, so an
    // empty cell must leave no stray comma in the name.
    app->global<UiTags>().set_visible_tags({row_of<T>({{&T::tag, "00000000A1"}, {&T::worker, "Anna Nowak"}}),
                                            row_of<T>({{&T::tag, "00000000B2"}}),
                                            row_of<T>({{&T::tag, "00000000C3"}, {&T::worker, "Ewa Lis"}})});
    using E = UiEventRow;
    auto event = [](const char* name, const char* when, const char* type) {
        return row_of<E>({{&E::worker, name}, {&E::tag, "00AA000001"}, {&E::date_text, when}, {&E::type_text, type}});
    };
    app->global<UiEvents>().set_events({event("Anna Nowak", "02-01-2025 08:00", "Wejście"),
                                        event("Anna Nowak", "02-01-2025 16:00", "Wyjście"),
                                        event("Jan Kowalski", "03-01-2025 07:30", "Wejście")});
    using R = UiReportRow;
    app->global<UiReports>().set_report_rows(
        {row_of<R>({{&R::worker, "Anna Nowak"}, {&R::start_text, "02.01.2025 08:00"}, {&R::duration, "8:00"}}),
         row_of<R>({{&R::worker, "Jan Kowalski"}, {&R::start_text, "02.01.2025 07:00"}, {&R::duration, "7:30"}}),
         row_of<R>({{&R::worker, "Ewa Lis"}, {&R::start_text, "03.01.2025 06:00"}, {&R::duration, "6:15"}})});

    struct Case {
        const char* table;  // its QML type
        Page page;
        // Selecting and reading back go through the table's own global, so the test sees whether
        // the keys pressed in the window reach the state that the rest of the program uses.
        std::function<void(int)> select;  // makes a row current (-1: none)
        std::function<int()> current;
        QStringList rows;  // the rows as the reader names them, top down
    };
    const std::vector<Case> cases{
        {"WorkersTable", Page::Workers, [this](int row) { app->global<UiWorkers>().set_selected_worker_index(row); },
         [this] { return app->global<UiWorkers>().get_selected_worker_index(); },
         {"Anna Nowak, Kadrowa, Biuro, 00AA000001", "Jan Kowalski, Magazynier, Biuro, 00AA000001",
          "Ewa Lis, Kierowca, Biuro, 00AA000001"}},
        {"TagsTable", Page::Tags, [this](int row) { app->global<UiTags>().set_selected_tag_index(row); },
         [this] { return app->global<UiTags>().get_selected_tag_index(); },
         {"00000000A1, Anna Nowak", "00000000B2", "00000000C3, Ewa Lis"}},
        {"EventsTable", Page::Events, [this](int row) { app->global<UiEvents>().set_selected_event_index(row); },
         [this] { return app->global<UiEvents>().get_selected_event_index(); },
         {"Anna Nowak, 00AA000001, 02-01-2025 08:00, Wejście", "Anna Nowak, 00AA000001, 02-01-2025 16:00, Wyjście",
          "Jan Kowalski, 00AA000001, 03-01-2025 07:30, Wejście"}},
        {"ReportsTable", Page::Reports, [this](int row) { app->global<UiReports>().set_selected_report_index(row); },
         [this] { return app->global<UiReports>().get_selected_report_index(); },
         {"Anna Nowak, 02.01.2025 08:00, 8:00", "Jan Kowalski, 02.01.2025 07:00, 7:30",
          "Ewa Lis, 03.01.2025 06:00, 6:15"}},
    };
    auto focused = [this] { return ScreenReader::focused_names(app->window()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        app->navigate(static_cast<int>(c.page));
        // Clears the current row first, since the first checks are about a table that has none.
        c.select(-1);
        settle();
        QObject* table = first(c.table);
        ASSERT_TRUE(table);
        // The table names the item that takes the keys for it. The focus is compared with this
        // item, as the focused row is known only to the accessibility tree.
        auto* key_scope = qvariant_cast<QObject*>(table->property("key_scope"));
        item("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        // Tabs on from the navigation past whatever stands before the table. The limit of 30 keeps
        // a table that Tab never reaches from looping for ever, and the assertion then fails.
        for (int i = 0; i < 30 && app->window()->activeFocusItem() != key_scope; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(app->window()->activeFocusItem(), key_scope) << "Tab reaches the table";
        // The tree reports the first row while the global still says -1: the reader has something
        // to read out, yet nothing has been chosen by merely passing through.
        EXPECT_EQ(focused(), QStringList{c.rows[0]}) << "the first row, while none is current";
        EXPECT_EQ(c.current(), -1) << "Tab chooses no row";

        struct Move {
            Qt::Key key;
            int row;  // the current row after it
        };
        // From no current row the first Down gives row 0 and not row 1, as the row read out
        // becomes the current one. The fourth Down stays on row 2, the last, then Up gives 1, Home
        // 0 and End 2.
        for (const Move& move : {Move{Qt::Key_Down, 0}, Move{Qt::Key_Down, 1}, Move{Qt::Key_Down, 2},
                                 Move{Qt::Key_Down, 2}, Move{Qt::Key_Up, 1}, Move{Qt::Key_Home, 0},
                                 Move{Qt::Key_End, 2}}) {
            key(move.key);
            EXPECT_EQ(c.current(), move.row) << "key " << move.key;
            EXPECT_EQ(focused(), QStringList{c.rows[move.row]}) << "key " << move.key;
        }
        // The last move left row 2 current. With the keys gone it must not be reported as focused
        // any more, and after Shift+Tab it is again, not the first row as on the first visit.
        key(Qt::Key_Tab);
        EXPECT_FALSE(focused().contains(c.rows[2])) << "the keys left the table";
        key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(app->window()->activeFocusItem(), key_scope);
        EXPECT_EQ(focused(), QStringList{c.rows[2]});
    }
}

// The version choice reads out its question, and its note while no build is offered.
TEST_F(KeyboardAccess, TheVersionChoicesTextsAreInTheAccessibilityTree) {
    // The round without a build comes first and sets only the release flag, so it counts on the
    // development build not being on offer by default.
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "a build offered" : "no build offered");
        update.set_release_available(offered);
        update.set_version_open_tick(update.get_version_open_tick() + 1);
        settle();
        QObject* popup = first("UpdateVersionPopup");
        ASSERT_TRUE(popup);
        EXPECT_EQ(ScreenReader::find(popup, QAccessible::StaticText, "Wybierz wersję").size(), 1u);
        // The note must be there once when nothing is offered and must not be found at all when
        // there is a build, so it cannot simply stay in the tree unseen.
        EXPECT_EQ(ScreenReader::find(popup, QAccessible::StaticText, "brak aplikacji").size(), offered ? 0u : 1u);
        EXPECT_EQ(ScreenReader::unheard_texts(popup), QStringList{});
        // Closed before the next round, so that the raised tick opens the popup afresh with the
        // other state.
        QMetaObject::invokeMethod(popup, "close");
        settle();
    }
}

// A reader walking the accessibility tree hears every text of every popup.
TEST_F(KeyboardAccess, EveryTextAPopupShowsIsInTheAccessibilityTree) {
    // Gives the popups something to show and then opens them one at a time, first those asked for
    // by name and then those that belong to a page. For each one the list of shown texts missing
    // from the tree must be empty.
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    update.set_app_version("2.0.0");
    update.set_latest_version("2.1.0");
    update.set_update_error("Brak połączenia");
    auto& devices = app->global<UiDevices>();
    devices.set_firmware_target_key("24:0A:C4:12:34:56");
    using W = UiWorkerRow;
    app->global<UiWorkers>().set_visible_workers({row_of<W>(
        {{&W::first_name, "Anna"}, {&W::last_name, "Nowak"}, {&W::full_name, "Anna Nowak"}, {&W::tags, "00AA000001"}})});
    // The first row is made current, here and for the tag and the event, because the edit, delete
    // and assign buttons clicked below work on a current row.
    app->global<UiWorkers>().set_selected_worker_index(0);
    app->global<UiTags>().set_visible_tags({row_of<UiTagRow>({{&UiTagRow::tag, "00AA000001"}})});
    app->global<UiTags>().set_selected_tag_index(0);
    using E = UiEventRow;
    app->global<UiEvents>().set_events(
        {row_of<E>({{&E::worker, "Anna Nowak"}, {&E::tag, "00AA000001"}, {&E::marker, "Start"}})});
    app->global<UiEvents>().set_selected_event_index(0);
    app->global<UiEvents>().set_worker_names({"Anna Nowak"});

    struct Case {
        QString popup;  // its QML type
        std::function<void()> open;
    };
    std::vector<Case> cases;
    // Takes the names from the shared list, so a popup added there is tested here without a new
    // case.
    for (std::string_view name : main_popup_names) {
        // A string_view carries its length and need not end in a zero, so the size is passed
        // along.
        const QString popup = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        cases.push_back({popup, [this, popup] { emit app->popup_open_requested(popup); }});
    }
    // Hides the fixture's function of the same name used in the tests above: that one takes a
    // button's name, this one any action to run once the page is shown.
    auto on_page = [this](Page p, std::function<void()> then) {
        // Everything is captured by value, as the function given back is run long after this call
        // has ended.
        return [this, p, then] {
            app->navigate(static_cast<int>(p));
            settle();
            then();
        };
    };
    // The button is looked up when the function runs and not when it is built, since its page is
    // shown only then.
    auto click_on = [this](const char* button) { return [this, button] { click(named(button)); }; };
    auto& tags = app->global<UiTags>();
    const std::vector<Case> page_popups{
        {"AddWorkerPopup", on_page(Page::Workers, click_on("add_button"))},
        {"EditWorkerPopup", on_page(Page::Workers, click_on("edit_button"))},
        {"DeleteWorkerPopup", on_page(Page::Workers, click_on("delete_button"))},
        {"AssignTagPopup", on_page(Page::Tags, click_on("assign_button"))},
        {"DeleteTagPopup",
         on_page(Page::Tags, [&] { tags.set_delete_confirm_tick(tags.get_delete_confirm_tick() + 1); })},
        {"TagDeleteBlockedPopup",
         on_page(Page::Tags, [&] { tags.set_delete_refused_tick(tags.get_delete_refused_tick() + 1); })},
        {"AddEventPopup", on_page(Page::Events, click_on("add_button"))},
        {"EditEventPopup", on_page(Page::Events, click_on("edit_button"))},
        {"WorkerMultiSelectPopup", on_page(Page::Events, click_on("workers_box"))},
        {"CalendarPopup", on_page(Page::Events, click_on("start_date_button"))},
        {"DeleteDevicePopup",
         on_page(Page::Devices, [&] { devices.set_delete_open_tick(devices.get_delete_open_tick() + 1); })},
        {"DeviceAliasPopup",
         on_page(Page::Devices, [&] { devices.set_alias_open_tick(devices.get_alias_open_tick() + 1); })},
        {"EraseFlashPopup",
         on_page(Page::Devices, [&] { devices.set_erase_open_tick(devices.get_erase_open_tick() + 1); })},
        {"ForceFirmwarePopup",
         on_page(Page::Devices, [&] { devices.set_force_firmware_tick(devices.get_force_firmware_tick() + 1); })},
        {"WifiPanel", on_page(Page::Devices, [&] {
             // As in the closing test, the panel is opened once while loading and once loaded,
             // because each state may show texts that the other lacks.
             devices.set_wifi_loading(true);
             devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
         })},
        {"WifiPanel", on_page(Page::Devices, [&] {
             devices.set_wifi_loading(false);
             devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
         })},
    };
    // The page popups come last, so the popups asked for by name are opened before any case
    // changes the page.
    cases.insert(cases.end(), page_popups.begin(), page_popups.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup.toStdString());
        c.open();
        settle();
        // Makes sure that the popup under test is the one that opened, and alone. Otherwise the
        // texts of another popup could be checked under this name.
        ASSERT_EQ(open_popup_types(), QStringList{c.popup});
        EXPECT_EQ(ScreenReader::unheard_texts(open_popups().front()), QStringList{});
        // Each case expects a single open popup, so this one is closed and the window settled
        // before the next.
        for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
        settle();
    }
}

// The real database worker and worker handlers behind the window: what is typed is stored.
struct KeysIntoPopups : ViewsWindow {};

// Types as soon as the popup is there, with no click or Tab first, so letters would be lost or
// land elsewhere if the field got the focus late. The first part follows the text into the stored
// worker, the second checks that new text joins the old alias.
TEST_F(KeysIntoPopups, KeysTypedRightAfterOpeningLandInTheFirstField) {
    // A fatal assertion inside start only leaves start itself. This macro ends the test as well,
    // so nothing runs on a window that did not come up.
    ASSERT_NO_FATAL_FAILURE(start());
    auto& workers = app->global<UiWorkers>();
    workers.set_add_worker_open_tick(workers.get_add_worker_open_tick() + 1);
    ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") != nullptr; }));
    type("Ewa");
    key(Qt::Key_Tab);
    type("Lis");
    key(Qt::Key_Return);
    // Waits for the row to come back into the visible workers, as Return only sets off the saving
    // and the list is filled again later. One row is enough to know, because the list starts
    // empty.
    ASSERT_TRUE(wait_until([&] { return workers.get_visible_workers().rows().size() == 1; }));
    EXPECT_EQ(workers.get_visible_workers().rows()[0].first_name, "Ewa");
    EXPECT_EQ(workers.get_visible_workers().rows()[0].last_name, "Lis");
    EXPECT_EQ(popup_titled("Dodaj pracownika"), nullptr);

    auto& devices = app->global<UiDevices>();
    QStringList saves;
    // Keeps all three values in one text, with the bool as 0 or 1, so the expected entry ends in 0
    // for a save that was not confirmed.
    devices.on_save_alias([&](const QString& key, const QString& alias, bool confirmed) {
        saves << QString("%1 %2 %3").arg(key, alias).arg(confirmed);
    });
    app->navigate(static_cast<int>(Page::Devices));
    devices.set_alias_device_key("24:0A:C4:12:34:56");
    // The field opens with this text in it. The keys typed below are only a space and a 2, so the
    // result shows what happened to the old text.
    devices.set_alias_initial_text("Hala A");
    devices.set_alias_open_tick(devices.get_alias_open_tick() + 1);
    ASSERT_TRUE(wait_until([&] { return open_popups("DeviceAliasPopup") == 1u; }));
    // The expected alias is the old text with these two characters after it, so the field must
    // open with the cursor at the end and the text not selected. With a selection the typing would
    // replace it and only the new characters would be saved.
    type(" 2");
    key(Qt::Key_Return);
    EXPECT_EQ(saves, QStringList{"24:0A:C4:12:34:56 Hala A 2 0"}) << "the alias typed, not the old one";
}

}  // namespace
}  // namespace quorv::test
