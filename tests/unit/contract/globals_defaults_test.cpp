/*
 * Checks what a SharedGlobals holds and answers before anything is written to it or any handler is
 * set. Non-zero defaults are read through the Qt property system by name, callbacks without a
 * handler are called directly, and lists are checked to be empty and then filled in place. As the
 * names are plain strings, renaming a property breaks the first test when it runs and not when it
 * is built.
 */
#include "contract/shared_globals.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

// The members whose defaults are not their type's zero, read by their QML names.
TEST(GlobalsDefaults, NonZeroDefaultsHoldBeforeAnyWrite) {
    SharedGlobals globals;
    struct Case {
        QObject* global;
        const char* property;
        QVariant expected;
    };
    // Date goes through QVariant::fromValue because QVariant has no constructor for it. The start
    // date and device_type_filter are listed under both UiEvents and UiReports, so the two names
    // for the shared value are both checked.
    const Case cases[] = {
        {&globals.get<UiEvents>(), "add_event_day", 1},
        {&globals.get<UiEvents>(), "add_event_device_index", 1},
        {&globals.get<UiEvents>(), "add_event_hour", "00"},
        {&globals.get<UiEvents>(), "add_event_minute", "00"},
        {&globals.get<UiEvents>(), "device_type_filter", 512},
        {&globals.get<UiEvents>(), "selected_workers_count", 1},
        {&globals.get<UiEvents>(), "events_col_width_a", 200.0f},
        {&globals.get<UiEvents>(), "events_col_width_b", 300.0f},
        {&globals.get<UiEvents>(), "start_date", QVariant::fromValue(Date{1, 1, 2024})},
        {&globals.get<UiEvents>(), "end_date", QVariant::fromValue(Date{1, 1, 2024})},
        {&globals.get<UiReports>(), "start_date", QVariant::fromValue(Date{1, 1, 2024})},
        {&globals.get<UiReports>(), "selected_report_index", -1},
        {&globals.get<UiReports>(), "reports_col_width", 300.0f},
        {&globals.get<UiReports>(), "device_type_filter", 512},
        {&globals.get<UiFirmware>(), "has_download_stage", true},
        {&globals.get<UiSettings>(), "auto_backup_mode", 1},
        {&globals.get<UiSettings>(), "backup_before_import", true},
        {&globals.get<UiSettings>(), "keep_devices", true},
        {&globals.get<UiSettings>(), "max_break_warning", 120},
        {&globals.get<UiUpdate>(), "app_version", "0.1.0"},
        {&globals.get<UiWorkers>(), "workers_col_width_a", 300.0f},
        {&globals.get<UiWorkers>(), "workers_col_width_b", 180.0f},
        {&globals.get<UiWorkers>(), "workers_col_width_c", 180.0f},
        {&globals.get<UiWorkers>(), "selected_worker_index", -1},
        {&globals.get<UiTags>(), "selected_tag_index", -1},
        {&globals.get<CompanyContact>(), "company_name", "Brannomark"},
    };
    for (const auto& c : cases) {
        const QVariant value = c.global->property(c.property);
        // property() gives an invalid QVariant for an unknown name, so this tells a misspelt or
        // renamed property from a wrong default. ASSERT ends the whole test, and the rows after it
        // are not checked.
        ASSERT_TRUE(value.isValid()) << c.global->metaObject()->className() << "." << c.property;
        EXPECT_EQ(value, c.expected) << c.global->metaObject()->className() << "." << c.property;
    }
}

TEST(GlobalsDefaults, UnhandledCallbacksReturnTheirDefault) {
    SharedGlobals globals;
    // The long label comes back as an empty text, not unshortened: without a handler the argument
    // is not passed through.
    EXPECT_EQ(globals.get<UiEvents>().invoke_shorten_label("Bardzo długie imię i nazwisko pracownika"), "");
    EXPECT_EQ(globals.get<UiReports>().shorten_label("x"), "");
    EXPECT_EQ(globals.get<UiWorkers>().invoke_check_worker_form("Jan!"), "");
    // These two callbacks return nothing that could be compared; the test passes as long as the
    // calls come back.
    globals.get<UiDevices>().invoke_insert_mac("AA:BB:CC:DD:EE:FF", 512, 2);  // nothing happens
    globals.get<UiReports>().invoke_export_report_multi({1, 0}, "report", true);
}

TEST(GlobalsDefaults, ListsStartEmptyAndFillable) {
    SharedGlobals globals;
    auto& devices = globals.get<UiDevices>();
    EXPECT_TRUE(devices.get_connected_devices().empty());
    UiDeviceRow row;
    row.mac = "AA:BB:CC:DD:EE:FF";
    // The getter hands out the stored list itself, so assign() changes the global without a
    // setter.
    devices.get_connected_devices().assign({row});
    // The list is fetched again through globals to show that the row landed in the shared object
    // and not in a copy.
    EXPECT_EQ(globals.get<UiDevices>().get_connected_devices().at(0).mac, "AA:BB:CC:DD:EE:FF");
    EXPECT_TRUE(globals.get<UiTags>().get_worker_choices().isEmpty());
}

}  // namespace
}  // namespace quorv
