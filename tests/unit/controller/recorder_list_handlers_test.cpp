// Discovery and recorder-insert handlers send the real link commands.
#include "contract/shared_globals.h"
#include "controller/recorder_list_handlers.h"
#include "support/handler_rig.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace quorv::controller {
namespace {

// Needs only the wifi channel of its own; database commands arrive in the base's `channel`.
struct RecorderListHandlers : ::testing::Test, test::HandlerWindow {
    std::pair<Sender<wifi::WifiCommand>, Receiver<wifi::WifiCommand>> wifi = make_channel<wifi::WifiCommand>();

    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        // The sender is in `context` before the handlers are registered with it.
        context.wifi = wifi.first;
        register_recorder_list_handlers(context);
    }
};

UiDeviceRow row_of(std::string mac) {
    UiDeviceRow row;
    row.mac = std::move(mac);
    return row;
}

TEST_F(RecorderListHandlers, DiscoverySendsTheRowMacsAndInsertSendsTheRecorder) {
    // Four rows give two names: the colons go and letters become lower case, "K512" is left out as
    // it is no MAC address, and the third row repeats the first in another case. The order of the
    // rows is kept.
    window->global<UiDevices>().set_connected_devices(
        {row_of("A1:B2:C3:D4:E5:F6"), row_of("K512"), row_of("a1:b2:c3:d4:e5:f6"), row_of("00:11:22:33:44:55")});
    window->invoke_discover_devices();
    // try_recv does not wait, so the command must have been sent by the time the invoke returns.
    auto search = wifi.second.try_recv();
    ASSERT_TRUE(search);
    EXPECT_EQ(std::get<wifi::command::SearchDevices>(*search).names,
              (std::vector<std::string>{"a1b2c3d4e5f6", "001122334455"}));

    window->global<UiDevices>().set_connected_devices({});
    window->invoke_discover_devices();
    search = wifi.second.try_recv();
    ASSERT_TRUE(search) << "an empty candidate list is sent too";
    EXPECT_TRUE(std::get<wifi::command::SearchDevices>(*search).names.empty());

    window->global<UiDevices>().invoke_insert_mac("K513", 513, 1);
    const auto insert = channel.second.try_recv();
    ASSERT_TRUE(insert);
    // std::get throws if the handler sent any other database command, which fails the test.
    const auto& command = std::get<db::cmd::InsertMac>(*insert);
    EXPECT_EQ(command.mac, "K513");
    EXPECT_EQ(command.model_number, 513u);
    EXPECT_EQ(command.connection, 1u);
}

TEST_F(RecorderListHandlers, SendsToEndedThreadsAreLogged) {
    { auto ended = std::move(wifi.second); }
    { auto ended = std::move(channel.second); }

    // Capturing starts before the two invokes, since each failed send is logged during its call.
    test::LogCapture log;
    window->invoke_discover_devices();
    window->global<UiDevices>().invoke_insert_mac("K513", 513, 1);
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania DiscoverDevices: kanał zamknięty"));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania InsertMac: kanał zamknięty"));
}

}  // namespace
}  // namespace quorv::controller
