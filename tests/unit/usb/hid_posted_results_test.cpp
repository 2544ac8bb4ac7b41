#include "usb/hid_posted_results.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorv::usb {
namespace {

using Strings = std::vector<std::string>;

// The UI side as plain state; records what the results did.
class FakePort final : public HidUiPort {
public:
    std::vector<UsbRecorderRow> rows;
    std::map<std::string, DeviceFirmwareFields> infos;
    std::set<std::string> known_tags;
    std::vector<FetchedEvent> downloaded;
    bool plain_model = true;
    Strings calls;
    int sequence = 0;

    void set_usb_devices(std::vector<UsbPlaceholderRow> placeholders) override {
        std::string text = "usb_devices";
        for (const auto& row : placeholders) text += " " + row.mac + "/" + std::to_string(row.connection);
        calls.push_back(text);
    }
    std::vector<UsbRecorderRow> connected_devices() override { return rows; }
    void set_row_usb_connected(std::size_t row, bool connected, std::optional<int> order) override {
        rows[row].usb_connected = connected;
        calls.push_back("row " + rows[row].mac + (connected ? " on " : " off") + (order ? std::to_string(*order) : ""));
    }
    void insert_mac(const std::string& mac, int model, int connection) override {
        calls.push_back("insert_mac " + mac + " " + std::to_string(model) + " " + std::to_string(connection));
    }
    void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) override {
        calls.push_back("firmware " + mac);
        update(infos[mac]);
    }
    bool set_downloaded_events(std::vector<FetchedEvent> events) override {
        if (!plain_model) return false;
        downloaded = std::move(events);
        return true;
    }
    void events_downloaded(const std::string& mac) override { calls.push_back("events_downloaded " + mac); }
    void set_fetched_events_count(std::size_t count) override { calls.push_back("count " + std::to_string(count)); }
    void show_fetch_failed() override { calls.push_back("show_fetch_failed"); }
    void show_time_sync(const std::string& code, const std::string& label) override {
        calls.push_back("show_time_sync " + code + " " + label);
    }
    void show_device_clear(const std::string& code) override { calls.push_back("show_device_clear " + code); }
    void show_new_tag(const std::string& tag, const std::string& label) override {
        calls.push_back("show_new_tag " + tag + " " + label);
    }
    std::string device_label(const std::string& mac) override { return mac == "K512" ? "K512 (Brama)" : mac; }
    int next_sequence_number() override { return ++sequence; }
    void refresh_device_list() override { calls.push_back("refresh"); }
    bool select_known_tag(const std::string& tag) override {
        if (!known_tags.contains(tag)) return false;
        calls.push_back("select " + tag);
        return true;
    }
};

struct Rig {
    FakePort port;
    int posts = 0;
    UiHidResults results{[this](std::function<void(HidUiPort&)> closure) {
        ++posts;
        closure(port);
        return true;
    }};
};

RecorderRegisters with_card(std::array<std::uint8_t, 5> card) {
    RecorderRegisters registers{};
    std::copy(card.begin(), card.end(), registers.begin() + 11);
    return registers;
}

TEST(UiHidResults, PlaceholderRowsReplaceTheUsbDevices) {
    Rig rig;
    rig.results.placeholder_rows({"diskmode:/media/rec", "/dev/hidraw0"});
    rig.results.placeholder_rows({});
    EXPECT_EQ(rig.port.calls, (Strings{"usb_devices diskmode:/media/rec/1 /dev/hidraw0/1", "usb_devices"}));
}

TEST(UiHidResults, PresenceMarksRowsThatChangedAndKeepsTheOrderOfThoseThatDidNot) {
    Rig rig;
    rig.port.rows = {{"K512", false}, {"K513", true}, {"K512-2", true}, {"AA:BB:CC:DD:EE:FF", true}};
    rig.results.presence({"K512", "K513", "K999"}, {"K512-2"});
    EXPECT_EQ(rig.port.calls, (Strings{"row K512 on 1", "row K512-2 off", "refresh"}));

    rig.port.calls.clear();
    rig.results.presence({"K512", "K513", "K999"}, {});
    EXPECT_EQ(rig.port.calls, (Strings{"refresh"}));
    EXPECT_EQ(rig.port.sequence, 1);
}

TEST(UiHidResults, NewRecorderIsInsertedAndGetsItsVersionWhenItGaveOne) {
    Rig rig;
    rig.port.infos["K513"].update_available = true;
    rig.results.new_recorder({"/dev/hidraw0", "K513", 513, 1, 7, "1.0.7"});
    rig.results.new_recorder({"/dev/hidraw1", "K512", 512, 1, -1, ""});
    EXPECT_EQ(rig.port.calls, (Strings{"insert_mac K513 513 1", "firmware K513", "firmware K513", "insert_mac K512 512 1"}));
    const auto& info = rig.port.infos["K513"];
    EXPECT_EQ(info.firmware_number, 7);
    EXPECT_EQ(info.current_version_str, "1.0.7");
    EXPECT_FALSE(info.update_available);
    EXPECT_FALSE(rig.port.infos.contains("K512"));
}

TEST(UiHidResults, CommandResultsShowTheirStatusCodes) {
    Rig rig;
    rig.results.time_sync("K512", true);
    rig.results.time_sync("K513-2", false);
    rig.results.erase_result(true);
    rig.results.erase_result(false);
    rig.results.fetched_count(4);
    rig.results.fetch_failed();
    EXPECT_EQ(rig.port.calls, (Strings{"show_time_sync OK_TIME_SYNC K512 (Brama)", "show_time_sync ERR_TIME_SYNC K513-2",
                                       "show_device_clear OK_ERASE_FLASH", "show_device_clear ERR_ERASE_FLASH",
                                       "count 4", "show_fetch_failed"}));
}

TEST(UiHidResults, DownloadedRowsReplaceTheModelBeforeEventsDownloaded) {
    Rig rig;
    const std::vector<FetchedEvent> rows{{"2025-03-01T08:00:00Z", "Start", "RFID", "0000000001"}};
    rig.results.events("K512", rows);
    EXPECT_EQ(rig.port.downloaded, rows);
    EXPECT_EQ(rig.port.calls, (Strings{"events_downloaded K512"}));

    rig.port.plain_model = false;
    rig.port.calls.clear();
    rig.results.events("K512", rows);
    EXPECT_TRUE(rig.port.calls.empty());
}

TEST(UiHidResults, PresentedTagIsOfferedWhenNewAndSelectedWhenKnown) {
    Rig rig;
    rig.port.known_tags = {"00000000AA"};
    rig.results.last_registers("K512", with_card({0, 0, 0, 0, 0}));
    EXPECT_EQ(rig.posts, 0);
    rig.results.last_registers("K512", with_card({0x00, 0x12, 0xAB, 0x34, 0xCD}));
    rig.results.last_registers("K513", with_card({0, 0, 0, 0, 0xAA}));
    EXPECT_EQ(rig.port.calls, (Strings{"show_new_tag 0012AB34CD K512 (Brama)", "select 00000000AA"}));
}

}  // namespace
}  // namespace quorv::usb
