// The commands made from what a view shows carry the database worker's read of the lists the view
// was made from, so that the worker can refuse one made before an import replaced the data.
#include "contract/shared_globals.h"
#include "controller/event_dialog_handlers.h"
#include "controller/recorder_list_handlers.h"
#include "controller/tag_handlers.h"
#include "support/handler_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

namespace quorv::controller {
namespace {

struct ShownReadHandlers : ::testing::Test, test::HandlerWindow {
    std::pair<Sender<wifi::WifiCommand>, Receiver<wifi::WifiCommand>> wifi = make_channel<wifi::WifiCommand>();
    UiTags& tags = window->global<UiTags>();
    UiEvents& events = window->global<UiEvents>();
    UiDevices& devices = window->global<UiDevices>();

    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        context.wifi = wifi.first;
        register_tag_handlers(context);
        register_event_dialog_handlers(context);
        register_recorder_list_handlers(context);
    }
    // The views as made from three reads.
    void show_reads(double tags_read, double events_read, double devices_read) {
        tags.set_shown_tags_read(tags_read);
        events.set_shown_events_read(events_read);
        devices.set_shown_devices_read(devices_read);
    }
    // The read the one command sent carries.
    db::ListsRead read_sent() {
        const auto commands = sent();
        EXPECT_EQ(commands.size(), 1u);
        if (commands.size() != 1) return 0;
        return std::visit(
            [](const auto& command) -> db::ListsRead {
                if constexpr (requires { command.read; }) return command.read;
                return 0;
            },
            commands.front());
    }
};

// At the user's act: a new tag's worker is chosen from the lists the tags view shows; an event is
// deleted from the events view; the event popups give the read they were opened on; a recorder is
// counted from the devices view.
TEST_F(ShownReadHandlers, ACommandCarriesTheReadOfTheViewItWasMadeFrom) {
    const struct {
        const char* what;
        std::function<void()> act;
        db::ListsRead read;
    } cases[] = {
        {"AddTag", [&] { tags.invoke_new_tag_action("00000000A1", 7, "Anna Nowak"); }, 3},
        {"DeleteEvent", [&] { events.invoke_delete_event("Anna Nowak", "00000000A1", "17", "Start"); }, 5},
        {"AddEvent", [&] { events.invoke_add_event(7, "Anna Nowak", "00000000A1", "Start", "2025-01-02T08:00:00Z", 4); },
         4},
        {"EditEvent",
         [&] {
             events.invoke_edit_event(7, "00000000A1", "17", "Start", "USB", "2025-01-02T08:10:00Z", "Start", 4);
         },
         4},
        {"CountDeviceEvents", [&] { devices.invoke_count_device_events("AA:00:00:00:00:02"); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show_reads(3, 5, 6);
        c.act();
        EXPECT_EQ(read_sent(), c.read);
    }
}

// A recorder's delete asked for by the question after its count goes by the rows the count was
// asked on, though the view shows a later read since, once; a delete no count began, by the view's.
TEST_F(ShownReadHandlers, ARecordersDeleteCarriesTheReadOfItsCount) {
    show_reads(1, 1, 6);
    devices.invoke_count_device_events("AA:00:00:00:00:02");
    EXPECT_EQ(read_sent(), 6u);
    show_reads(1, 1, 9);
    devices.invoke_delete_device("AA:00:00:00:00:02");
    EXPECT_EQ(read_sent(), 6u);
    devices.invoke_delete_device("AA:00:00:00:00:02");
    EXPECT_EQ(read_sent(), 9u);
}

}  // namespace
}  // namespace quorv::controller
