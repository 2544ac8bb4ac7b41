// Where the keyboard focus is as a popup opens and after it closes, in the real window, as a screen
// reader reads it from the accessibility tree: a popup without a field is named by its title where
// its content holds the keys, and its own keys still act; the WiFi password field by its caption;
// after a popup opened by a keyboard user closes, the focus is back on the control that opened it,
// or on the page's table when that one is gone.
#include "contract/shared_globals.h"
#include "controller/transfer_handlers.h"
#include "keyboard_window.h"
#include "support/scripted_dialogs.h"
#include "support/screen_reader.h"
#include "views_window.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

// The role and name of the object a reader is on, as "role: name" ("<none>" when none).
QString spoken_focus(const QQuickWindow* window) {
    QAccessibleInterface* face = ScreenReader::focused_object(window);
    if (!face) return "<none>";
    const std::map<QAccessible::Role, QString> roles{{QAccessible::Pane, "pane"},
                                                     {QAccessible::Table, "table"},
                                                     {QAccessible::Dialog, "dialog"},
                                                     {QAccessible::Button, "button"},
                                                     {QAccessible::EditableText, "text"}};
    const auto role = roles.find(face->role());
    return (role != roles.end() ? role->second : QString("role %1").arg(face->role())) + ": " +
           face->text(QAccessible::Name);
}

struct FocusAtOpening : KeyboardWindow {};

// Every popup without a text field opens with the focus on an object named by its title (the
// date picker on its grid, named by the date; the popup of changes not stored on its button), and
// its own key acts at once: it confirms, cancels, or (where Escape does nothing)
// leaves the popup open.
TEST_F(FocusAtOpening, APopupWithoutAFieldIsNamedByItsTitleAndItsOwnKeysActAtOnce) {
    ScreenReader reader;
    QStringList actions;
    auto& workers = app->global<UiWorkers>();
    auto& tags = app->global<UiTags>();
    auto& devices = app->global<UiDevices>();
    workers.on_delete_worker([&](qint64, const QString& first, const QString&, const QString&, const QString&) {
        actions << "delete worker " + first;
    });
    tags.on_delete_tag([&](const QString& tag) { actions << "delete tag " + tag; });
    tags.on_new_tag_action([&](const QString& tag, qint64, const QString&) { actions << "add tag " + tag; });
    app->global<UiReports>().on_confirm_worker_selection([&](const QList<int>&) { actions << "workers chosen"; });
    devices.on_delete_device([&](const QString& key) { actions << "delete device " + key; });
    devices.on_erase_flash([&](const QString& key) { actions << "erase " + key; });
    app->global<UiKeyboardReader>().on_reader_consent([&](bool yes) { actions << QString("consent %1").arg(yes); });

    using W = UiWorkerRow;
    workers.set_visible_workers({row_of<W>({{&W::first_name, "Anna"},
                                            {&W::last_name, "Nowak"},
                                            {&W::full_name, "Anna Nowak"},
                                            {&W::tags, "00AA000001"}})});
    workers.set_selected_worker_index(0);
    tags.set_visible_tags({row_of<UiTagRow>({{&UiTagRow::tag, "00AA000001"}})});
    tags.set_selected_tag_index(0);
    tags.set_delete_confirm_tag("00AA000001");
    app->global<UiEvents>().set_worker_names({"Anna Nowak"});
    devices.set_delete_device_key("24:0A:C4:12:34:56");
    devices.set_erase_device_key("24:0A:C4:12:34:56");
    devices.set_erase_device_title("Rejestrator Hala A");
    devices.set_firmware_target_key("24:0A:C4:12:34:56");

    auto main_popup = [this](const char* name) { return [this, name] { emit app->popup_open_requested(name); }; };
    auto on_devices = [&](std::function<void()> then) {
        return [this, then] {
            app->navigate(static_cast<int>(Page::Devices));
            settle();
            then();
        };
    };
    struct Case {
        const char* popup;  // its QML type
        std::function<void()> open;
        const char* focus;  // the focused object's role and name
        Qt::Key key;
        bool stays_open;
        QStringList actions;  // what the key invokes
    };
    const std::vector<Case> cases{
        {"FetchEventsPopup", main_popup("FetchEventsPopup"), "pane: Pobieranie zdarzeń", Qt::Key_Escape, true, {}},
        {"FetchFailedPopup", main_popup("FetchFailedPopup"), "pane: Pobieranie zdarzeń zakończone niepowodzeniem",
         Qt::Key_Escape, true, {}},
        {"NewTagPopup", [this] { app->invoke_show_new_tag("00000000B2", ""); }, "pane: Wykryto nowy RFID",
         Qt::Key_Return, false, {"add tag 00000000B2"}},
        {"WifiResultPopup", main_popup("WifiResultPopup"), "pane: Konfiguracja Wi-Fi", Qt::Key_Escape, true, {}},
        {"TimeSyncPopup", main_popup("TimeSyncPopup"), "pane: Synchronizacja czasu", Qt::Key_Return, false, {}},
        {"DeviceClearPopup", main_popup("DeviceClearPopup"), "pane: Czyszczenie danych rejestratora", Qt::Key_Escape,
         true, {}},
        {"FirmwareProgressPopup", main_popup("FirmwareProgressPopup"), "pane: Aktualizacja oprogramowania",
         Qt::Key_Escape, true, {}},
        {"FirmwareDonePopup", main_popup("FirmwareDonePopup"), "pane: Aktualizacja firmware zakończona",
         Qt::Key_Escape, true, {}},
        {"FirmwareFailedPopup", main_popup("FirmwareFailedPopup"),
         "pane: Aktualizacja firmware zakończona niepowodzeniem", Qt::Key_Escape, true, {}},
        {"ExportDbPopup", main_popup("ExportDbPopup"), "pane: Eksport bazy danych", Qt::Key_Escape, true, {}},
        {"ImportDbOptionsPopup", main_popup("ImportDbOptionsPopup"), "pane: Import bazy danych", Qt::Key_Escape, true,
         {}},
        {"ImportDbDonePopup", main_popup("ImportDbDonePopup"), "pane: Import zakończony", Qt::Key_Escape, true, {}},
        {"ImportDbFailedPopup", main_popup("ImportDbFailedPopup"), "pane: Import bazy danych", Qt::Key_Escape, true,
         {}},
        {"CsvImportDonePopup", main_popup("CsvImportDonePopup"), "pane: Zakończono import", Qt::Key_Escape, true, {}},
        {"ImportFormatErrorPopup", main_popup("ImportFormatErrorPopup"), "pane: Błąd formatu pliku", Qt::Key_Escape,
         true, {}},
        {"CloseUpdatePopup", main_popup("CloseUpdatePopup"), "pane: Nowa wersja aplikacji", Qt::Key_Escape, true, {}},
        {"UpdateProgressPopup", main_popup("UpdateProgressPopup"), "pane: Aktualizacja aplikacji", Qt::Key_Escape, true,
         {}},
        {"UpdateDonePopup", main_popup("UpdateDonePopup"), "pane: Aktualizacja zakończona", Qt::Key_Escape, true, {}},
        {"UpdateFailedPopup", main_popup("UpdateFailedPopup"), "pane: Aktualizacja nie powiodła się", Qt::Key_Escape,
         true, {}},
        {"UpdateVersionPopup", main_popup("UpdateVersionPopup"), "pane: Aktualizacja aplikacji", Qt::Key_Escape, true,
         {}},
        {"KeyboardReaderConfigPopup", main_popup("KeyboardReaderConfigPopup"), "pane: Czytnik RFID", Qt::Key_Return,
         false, {"consent 1"}},
        {"ReportFailedPopup", main_popup("ReportFailedPopup"), "pane: Nie udało się zapisać raportu", Qt::Key_Return,
         false, {}},
        {"SettingsRejectedPopup", main_popup("SettingsRejectedPopup"), "pane: Nieprawidłowy plik ustawień",
         Qt::Key_Return, false, {}},
        {"ExportFailedPopup", main_popup("ExportFailedPopup"), "pane: Eksport nie powiódł się", Qt::Key_Escape,
         false, {}},
        {"ReportLogoMissingPopup", main_popup("ReportLogoMissingPopup"), "pane: Nie można odczytać pliku logo",
         Qt::Key_Return, false, {}},
        {"ChangeNotStoredPopup", main_popup("ChangeNotStoredPopup"), "button: Ok", Qt::Key_Space, false, {}},
        {"DeleteWorkerPopup", on_page(Page::Workers, "delete_button"), "pane: Usuwanie pracownika", Qt::Key_Delete,
         false, {"delete worker Anna"}},
        {"DeleteTagPopup", [&] {
             app->navigate(static_cast<int>(Page::Tags));
             tags.set_delete_confirm_tick(tags.get_delete_confirm_tick() + 1);
         }, "pane: Usuń znacznik", Qt::Key_Delete, false, {"delete tag 00AA000001"}},
        {"TagDeleteBlockedPopup", [&] { tags.set_delete_refused_tick(tags.get_delete_refused_tick() + 1); },
         "pane: Usuwanie znacznika RFID", Qt::Key_Return, false, {}},
        {"WorkerMultiSelectPopup", on_page(Page::Events, "workers_box"), "pane: Wybierz pracowników", Qt::Key_Return,
         false, {"workers chosen"}},
        {"CalendarPopup", on_page(Page::Events, "start_date_button"), "table: 01.01.2024", Qt::Key_Escape, false, {}},
        {"DeleteDevicePopup", on_devices([&] { devices.set_delete_open_tick(devices.get_delete_open_tick() + 1); }),
         "pane: Usunąć urządzenie?", Qt::Key_Delete, false, {"delete device 24:0A:C4:12:34:56"}},
        {"EraseFlashPopup", on_devices([&] { devices.set_erase_open_tick(devices.get_erase_open_tick() + 1); }),
         "pane: Rejestrator Hala A", Qt::Key_Escape, false, {}},
        {"ForceFirmwarePopup",
         on_devices([&] { devices.set_force_firmware_tick(devices.get_force_firmware_tick() + 1); }),
         "pane: Aktualizacja oprogramowania", Qt::Key_Escape, true, {}},
        {"WifiPanel", on_devices([&] {
             devices.set_wifi_loading(true);
             devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
         }), "pane: Konfiguracja Wi-Fi", Qt::Key_Escape, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        settle();
        ASSERT_EQ(open_popup_types(), QStringList{c.popup});
        EXPECT_EQ(spoken_focus(app->window()), c.focus);
        key(c.key);
        settle();
        EXPECT_EQ(open_popup_types(), c.stays_open ? QStringList{c.popup} : QStringList{});
        EXPECT_EQ(actions, c.actions);
        for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
        settle();
        actions.clear();
    }
}

// The question over the WiFi panel before a network recorder's data change holds the keys under its
// own title; Return and Escape answer nothing, Space answers on the focused button.
TEST_F(FocusAtOpening, TheWifiChangeQuestionIsNamedByItsTitle) {
    ScreenReader reader;
    auto& devices = app->global<UiDevices>();
    QStringList saved;
    devices.on_save_wifi_data([&](const QString&, const QString& ssid, const QString&) { saved << ssid; });
    devices.set_wifi_status_source(2);
    devices.set_wifi_form_text_a("Biuro");
    app->navigate(static_cast<int>(Page::Devices));
    devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
    settle();
    ASSERT_EQ(open_popup_types(), QStringList{"WifiPanel"});
    type("Dom");
    while (focused_name() != "Połącz") key(Qt::Key_Tab);
    key(Qt::Key_Space);
    settle();
    ASSERT_TRUE(named("wifi_confirm_view"));
    EXPECT_EQ(spoken_focus(app->window()), "dialog: Zmiana danych Wi-Fi");
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(named("wifi_confirm_view"));
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "Połącz");
    key(Qt::Key_Space);
    settle();
    EXPECT_EQ(saved, QStringList{"Dom"});
}

// The WiFi password field is the focused object while it has the keys, named by its caption, and
// a reader hears its mask, never the password.
TEST_F(FocusAtOpening, TheWifiPasswordFieldIsNamedByItsCaption) {
    ScreenReader reader;
    auto& devices = app->global<UiDevices>();
    app->navigate(static_cast<int>(Page::Devices));
    devices.set_wifi_open_tick(devices.get_wifi_open_tick() + 1);
    settle();
    ASSERT_EQ(open_popup_types(), QStringList{"WifiPanel"});
    EXPECT_EQ(spoken_focus(app->window()), "text: Sieć") << "the network name has the keys at opening";
    key(Qt::Key_Tab);
    ASSERT_EQ(app->window()->activeFocusItem(), named("wifi_password_field"));
    QAccessibleInterface* field = ScreenReader::focused_object(app->window());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Hasło");
    EXPECT_TRUE(field->state().passwordEdit);
    EXPECT_EQ(field->text(QAccessible::Description), "Hasło do sieci Wi-Fi") << "the placeholder while empty";
    ASSERT_TRUE(field->parent());
    EXPECT_GE(field->parent()->indexOfChild(field), 0) << "its parent in the tree lists it";

    type("tajne");
    EXPECT_EQ(devices.get_wifi_form_password(), "tajne");
    field = ScreenReader::focused_object(app->window());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(QAccessible::Name), "Hasło");
    for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        EXPECT_FALSE(field->text(text).contains("tajne")) << text;
}

// The real database worker and the worker, tag and transfer handlers behind the window.
struct FocusAfterPopups : ViewsWindow {
    ScriptedDialogs::Installed dialogs;

    void start_with_workers() {
        ASSERT_NO_FATAL_FAILURE(
            start("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', '');"
                  "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Lis', '', '');"
                  "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1);"
                  "INSERT INTO cards (token, worker_id) VALUES ('00000000B2', NULL);"));
        context.documents = temp / "Documents";
        context.log_file = temp / "Documents" / "Brannomark" / "quorv.log";
        controller::register_transfer_handlers(context);
        ASSERT_TRUE(wait_until([&] { return app->global<UiWorkers>().get_visible_workers().rows().size() == 2; }));
    }
    bool any_popup_open() {
        return !all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); }).empty();
    }
};

// A keyboard user opens each popup by Space on its button and closes it by confirming or by
// cancelling; the focus is then back on that button, as reached by Tab. Where the confirm
// takes the button away (the worker deleted, the tag assigned), the page's table has it.
TEST_F(FocusAfterPopups, TheFocusGoesBackToTheOpenerOrThePagesTableWhenItIsGone) {
    ASSERT_NO_FATAL_FAILURE(start_with_workers());
    auto& workers = app->global<UiWorkers>();
    auto& tag_rows = tags();
    // The worker's row chosen as the table chooses it.
    auto worker_index = [&workers](const char* first_name) {
        const auto& rows = workers.get_visible_workers().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first_name == first_name) return static_cast<int>(i);
        return -1;
    };
    auto select_worker = [&](const char* first_name) {
        return [&workers, worker_index, first_name] { workers.choose_selected_worker_index(worker_index(first_name)); };
    };
    // The free tag's place in the tags table, -1 when it is not shown.
    auto free_tag_index = [&] {
        const auto& rows = tag_rows.get_visible_tags().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].tag == "00000000B2") return static_cast<int>(i);
        return -1;
    };
    auto select_free_tag = [&] { tag_rows.choose_selected_tag_index(free_tag_index()); };
    auto keys = [this](std::vector<Qt::Key> pressed) {
        return [this, pressed] {
            for (Qt::Key k : pressed) key(k);
        };
    };
    auto add_ewa_lis = [this] {
        type("Ewa");
        key(Qt::Key_Tab);
        type("Lis");
        key(Qt::Key_Return);
    };
    auto free_tag_assigned = [&] {
        const int at = free_tag_index();
        return at >= 0 && !tag_rows.get_visible_tags().rows()[static_cast<std::size_t>(at)].worker.empty();
    };
    // Jan's position typed over in the edit popup (the third field) and saved by Return.
    auto make_jan_a_driver = [this] {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_A, Qt::ControlModifier);
        type("Kierowca");
        key(Qt::Key_Return);
    };
    // The edit is through: Jan's row shows the new position and is the one selected.
    auto jan_a_driver_selected = [&, worker_index] {
        const int at = worker_index("Jan");
        return at >= 0 && workers.get_selected_worker_index() == at &&
               workers.get_visible_workers().rows()[static_cast<std::size_t>(at)].position == "Kierowca";
    };
    auto workers_shown = [&](std::size_t count) {
        return [&workers, count] { return workers.get_visible_workers().rows().size() == count; };
    };
    auto always = [] { return true; };

    struct Case {
        const char* name;
        Page page;
        std::function<void()> select;
        const char* opener;  // the object name of the button that opens the popup
        std::function<void()> close;
        std::function<bool()> done;  // what the user sees once the popup's answer is through
        const char* focused;         // the object name (else the caption) of the control with the focus then
    };
    const std::vector<Case> cases{
        {"add worker, Return", Page::Workers, [] {}, "add_button", add_ewa_lis, workers_shown(3), "add_button"},
        {"add worker, Escape", Page::Workers, [] {}, "add_button", keys({Qt::Key_Escape}), always, "add_button"},
        {"edit worker, Return", Page::Workers, select_worker("Jan"), "edit_button", make_jan_a_driver,
         jan_a_driver_selected, "edit_button"},
        {"edit worker, Escape", Page::Workers, select_worker("Jan"), "edit_button", keys({Qt::Key_Escape}), always,
         "edit_button"},
        {"delete worker, Escape", Page::Workers, select_worker("Anna"), "delete_button", keys({Qt::Key_Escape}), always,
         "table_keys"},
        {"delete worker, Delete", Page::Workers, select_worker("Anna"), "delete_button", keys({Qt::Key_Delete}),
         workers_shown(2), "table_keys"},
        {"assign tag, Escape", Page::Tags, select_free_tag, "assign_button", keys({Qt::Key_Escape}), always,
         "assign_button"},
        {"assign tag, a worker chosen by the arrows", Page::Tags, select_free_tag, "assign_button",
         keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}), free_tag_assigned, "table_keys"},
        {"workers choice, Return", Page::Events, [] {}, "workers_box", keys({Qt::Key_Return}), always, "workers_box"},
        {"workers choice, Escape", Page::Events, [] {}, "workers_box", keys({Qt::Key_Escape}), always, "workers_box"},
        {"database export, its Cancel", Page::Settings, [] {}, "export_db_button",
         keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}), always, "export_db_button"},
        {"database export, Export and no file chosen", Page::Settings, [] {}, "export_db_button",
         keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}), [&] { return dialogs->saves.size() == 1; },
         "export_db_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->navigate(static_cast<int>(c.page));
        c.select();
        ASSERT_TRUE(tab_to(c.opener));
        key(Qt::Key_Space);
        ASSERT_TRUE(wait_until([&] { return any_popup_open(); }));
        c.close();
        ASSERT_TRUE(wait_until([&] { return !any_popup_open() && c.done(); }));
        EXPECT_TRUE(wait_until([&] { return focused_control() == c.focused; })) << focused_control().toStdString();
        const QVariant reason = window->activeFocusItem()->property("focusReason");
        if (reason.isValid()) {
            EXPECT_EQ(reason.toInt(), Qt::TabFocusReason) << "the focus frame shows as after Tab";
        }
    }
}

// A button that acts at once and is then disabled (its row is gone, or no longer has what the
// button acts on) leaves the focus on the page's table, not on nothing.
TEST_F(FocusAfterPopups, AButtonDisabledByItsOwnPressLeavesTheFocusOnThePagesTable) {
    ASSERT_NO_FATAL_FAILURE(start_with_workers());
    auto& workers = app->global<UiWorkers>();
    auto& tag_rows = tags();
    auto select_jan = [&] {
        const auto& rows = workers.get_visible_workers().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first_name == "Jan") workers.set_selected_worker_index(static_cast<int>(i));
    };
    auto select_annas_tag = [&] {
        const auto& rows = tag_rows.get_visible_tags().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].tag == "00000000A1") tag_rows.set_selected_tag_index(static_cast<int>(i));
    };
    struct Case {
        const char* name;
        Page page;
        std::function<void()> select;
        const char* button;
        std::function<bool()> done;
    };
    const std::vector<Case> cases{
        {"a worker without tags or events deleted", Page::Workers, select_jan, "delete_button",
         [&] { return workers.get_visible_workers().rows().size() == 1; }},
        {"a tag taken from its worker", Page::Tags, select_annas_tag, "unassign_button", [&] {
             const auto& rows = tag_rows.get_visible_tags().rows();
             return std::all_of(rows.begin(), rows.end(), [](const UiTagRow& row) { return row.worker.empty(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->navigate(static_cast<int>(c.page));
        c.select();
        ASSERT_TRUE(tab_to(c.button));
        key(Qt::Key_Space);
        ASSERT_TRUE(wait_until([&] { return c.done(); }));
        EXPECT_TRUE(wait_until([&] { return focused_control() == "table_keys"; })) << focused_control().toStdString();
        EXPECT_FALSE(any_popup_open());
    }
}

}  // namespace
}  // namespace quorv::test
