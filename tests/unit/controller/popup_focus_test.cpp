// Where the keyboard focus is as a popup opens, in the real window, as a screen reader reads it from
// the accessibility tree: a popup without a field is named by its title where its content holds the
// keys, and its own keys still act; the WiFi password field is named by its caption.
#include "contract/shared_globals.h"
#include "keyboard_window.h"
#include "support/screen_reader.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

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
                                                     {QAccessible::EditableText, "text"}};
    const auto role = roles.find(face->role());
    return (role != roles.end() ? role->second : QString("role %1").arg(face->role())) + ": " +
           face->text(QAccessible::Name);
}

struct FocusAtOpening : KeyboardWindow {};

// Every popup without a text field opens with the focus on an object named by its title (the
// date picker on its grid, named by the date), and the key its Part gives it acts at once: it
// confirms, cancels, or (where Escape does nothing) leaves the popup open.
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
    tags.on_new_tag_action([&](const QString& tag, const QString&) { actions << "add tag " + tag; });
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

}  // namespace
}  // namespace quorv::test
