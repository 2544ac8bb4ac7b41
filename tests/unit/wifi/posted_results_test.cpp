/*
 * Checks how UiWifiResults turns the outcome of WiFi work into changes on the window. Each result
 * is wrapped in a closure on a WifiUiPort and handed to a poster. In most tests the poster runs
 * the closure at once on a FakePort, so its effects can be read on the next line. The last test
 * uses the real window poster instead, where a closure waits for the UI thread and is dropped once
 * the window is gone.
 */
#include "wifi/posted_results.h"

#include "contract/app_window.h"
#include "support/log_capture.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace quorv::wifi {
namespace {

const std::string kMac = "A1:B2:C3:D4:E5:F6";

// The UI side as plain state; records what the results did.
class FakePort : public WifiUiPort {
public:
    // Filled by a test and changed by set_row_wifi_connected(), so a second discovery pass starts
    // from the flags the first one left.
    std::vector<ConnectedRecorderRow> rows;
    // Indexing creates missing entries, so an update for an unknown MAC lands in a fresh default
    // entry.
    std::map<std::string, DeviceFirmwareFields> infos;
    std::vector<std::string> calls;
    std::vector<FetchedEvent> downloaded;
    std::vector<std::pair<int, std::string>> classified;  // model, token
    // Set to false to make set_downloaded_events() refuse the rows, as when the events model has
    // another type.
    bool plain_model = true;
    int sequence = 0;
    // Matches kMac by default, so WiFi readings for kMac pass the form check unless a test changes
    // it.
    std::string form_key = kMac;

    void insert_mac(const std::string& mac, int model, int connection) override {
        calls.push_back("insert_mac " + mac + " " + std::to_string(model) + " " + std::to_string(connection));
    }
    void set_wifi_device_code(int model) override { calls.push_back("wifi_device_code " + std::to_string(model)); }
    std::string wifi_form_key() override { return form_key; }
    void set_wifi_status_source(int source) override { calls.push_back("source " + std::to_string(source)); }
    void set_wifi_net_connected(bool c) override { calls.push_back(std::string("net_connected ") + (c ? "1" : "0")); }
    void set_wifi_ssid(const std::string& ssid) override { calls.push_back("ssid " + ssid); }
    void set_wifi_loading(bool l) override { calls.push_back(std::string("loading ") + (l ? "1" : "0")); }
    void set_wifi_networks(const std::vector<std::string>& ssids) override {
        calls.push_back("networks " + std::to_string(ssids.size()));
    }
    void alias_confirmed(const std::string& mac, const std::string& alias) override {
        calls.push_back("alias_confirmed " + mac + " " + alias);
    }
    void set_alias_text(const std::string& text) override { calls.push_back("alias_text " + text); }
    void increment_alias_popup_tick() override { calls.push_back("alias_tick"); }
    std::vector<ConnectedRecorderRow> connected_devices() override { return rows; }
    void set_row_wifi_connected(std::size_t row, bool connected, std::optional<int> order) override {
        // Writes the flag back as well as logging it. The order is added only when one is given,
        // hence "row 0 on 1" but "row 1 off".
        rows[row].wifi_connected = connected;
        calls.push_back("row " + std::to_string(row) + (connected ? " on " : " off") +
                        (order ? std::to_string(*order) : std::string()));
    }
    // Runs the update straight away and leaves no entry in calls, so tests look at infos for these
    // changes.
    void update_firmware_info(const std::string& mac, DeviceInfoUpdate update) override { update(infos[mac]); }
    std::string unknown_version_text() override { return "nieznana"; }
    bool set_downloaded_events(std::vector<FetchedEvent> events) override {
        // A refusal leaves downloaded untouched.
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
    void show_firmware_done(const std::string& mac) override { calls.push_back("show_firmware_done " + mac); }
    void show_firmware_failed(const std::string& mac) override { calls.push_back("show_firmware_failed " + mac); }
    std::string device_label(const std::string& mac) override { return "K513 " + mac; }
    // Counts up before returning, so the first number handed out is 1.
    int next_sequence_number() override { return ++sequence; }
    void refresh_device_summary() override { calls.push_back("refresh_summary"); }
    void refresh_device_list() override { calls.push_back("refresh_list"); }
    int classify_event(int model, const FetchedEvent& row) override {
        // Keeps the model that came with each row, which shows how the recorder was looked up.
        classified.emplace_back(model, row.token);
        // A simplified rule with the codes the summary line counts: 4 for a missing tag, 2 for an
        // "NA" marker on model 513, 0 for a consistent row.
        return row.token.empty() ? 4 : (row.event_marker == "NA" && model == 513 ? 2 : 0);
    }
    bool check_firmware(const std::string& mac, int model, std::uint8_t version) override {
        calls.push_back("check_firmware " + mac + " " + std::to_string(model) + " " + std::to_string(version));
        // Reports that the check could not be sent, so the discovery test can show that a failed
        // send is not repeated either.
        return false;
    }
};

class UiResultsTest : public ::testing::Test {
protected:
    FakePort ui;
    // Calls the closure on the same thread before returning, so no test but the last needs an
    // event loop. It uses ui through this, which is why ui is declared first.
    UiWifiResults results{[this](std::function<void(WifiUiPort&)> closure) {
        closure(ui);
        return true;
    }};
    quorv::test::LogCapture log;

    std::size_t count(const std::string& prefix) const {
        return static_cast<std::size_t>(std::count_if(ui.calls.begin(), ui.calls.end(),
                                                      [&](const std::string& c) { return c.starts_with(prefix); }));
    }
};

TEST_F(UiResultsTest, FirmwareCheckOnceWhileDiscoveryKeepsFindingTheRecorder) {
    // One set shared by all ten passes: the first pass puts the MAC in, and the later ones find it
    // there and skip the check.
    auto checked = std::make_shared<FirmwareCheckMacs>();
    for (int pass = 0; pass < 10; ++pass) {
        // Reset on every pass, so the check below proves that each pass writes the version again
        // and not just the first.
        ui.infos[kMac].current_version_str = "old";
        results.device_found(FoundRecorder{kMac, "1.0.17", 513, 17}, checked);
        EXPECT_EQ(ui.infos[kMac].current_version_str, "1.0.17") << pass;
        EXPECT_EQ(ui.infos[kMac].firmware_number, 17);
    }
    EXPECT_EQ(count("check_firmware"), 1u) << "even though the send failed";
    EXPECT_EQ(count("insert_mac " + kMac + " 513 3"), 10u);
    EXPECT_EQ(ui.calls.back(), "wifi_device_code 513");
}

TEST_F(UiResultsTest, DiscoveryPassSetsAndClearsTheWifiFlags) {
    // A and C are found. A was off and goes on with order 1, B was on and goes off; C and D
    // already have the right flag and get no call.
    ui.rows = {{"A", 513, false}, {"B", 512, true}, {"C", 512, true}, {"D", 512, false}};
    results.discovery_done({"A", "C"});
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"row 0 on 1", "row 1 off", "refresh_summary", "refresh_list"}));

    ui.calls.clear();
    // Starts from the flags of the first pass, where A and C are on. An empty result is a valid
    // pass: it turns both off and still refreshes.
    results.discovery_done({});
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"row 0 off", "row 2 off", "refresh_summary", "refresh_list"}));
}

TEST_F(UiResultsTest, DownloadedEventsAreClassifiedByTheirRecorder) {
    // The first row has a tag but no usable marker, the second a marker but no tag.
    const std::vector<FetchedEvent> rows = {{"2025-03-07T08:05:09Z", "NA", "RFID", "0A"},
                                            {"2025-03-07T08:05:10Z", "Start", "RFID", ""}};
    results.events(kMac, rows);
    EXPECT_EQ(ui.classified, (std::vector<std::pair<int, std::string>>{{0, "0A"}, {0, ""}})) << "no row: model 0";
    // With model 0 the "NA" row gets code 0, so only the missing tag is counted.
    EXPECT_TRUE(log.contains("[INFO] Events: found 1 inconsistent (K512 wrong type: 0, K513 wrong type: 0, no type: 0, no tag: 1)"));
    EXPECT_EQ(ui.downloaded.size(), 2u);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"events_downloaded " + kMac});

    // The recorder is placed second, so taking the first row instead of matching the MAC would
    // give 512.
    ui.rows = {{"B", 512, true}, {kMac, 513, true}};
    ui.classified.clear();
    results.events(kMac, {rows[0]});
    // The same "NA" row now comes with model 513, gets code 2 and is counted as a wrong type for
    // K513.
    EXPECT_EQ(ui.classified.front().first, 513);
    EXPECT_TRUE(log.contains("Events: found 1 inconsistent (K512 wrong type: 0, K513 wrong type: 1,"));

    // Cleared so that the next match cannot come from an earlier line; the summary is logged even
    // when nothing is inconsistent.
    log.clear();
    results.events(kMac, {{"2025-03-07T08:05:09Z", "Start", "RFID", "0A"}});
    EXPECT_TRUE(log.contains("[INFO] Events: found 0 inconsistent"));

    ui.calls.clear();
    ui.plain_model = false;
    results.events(kMac, rows);
    EXPECT_TRUE(log.contains("[ERROR] WiFi ReadEvents: failed to downcast events model"));
    // Without a model to fill, the window is not told that events were downloaded.
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(UiResultsTest, FirmwareUploadRowAndPopups) {
    // A known starting number, so the later check can tell "left alone" from "never set".
    ui.infos[kMac].firmware_number = 17;
    results.ota_started(kMac);
    EXPECT_TRUE(ui.infos[kMac].firmware_writing);
    results.ota_write_progress(kMac, 40);
    EXPECT_EQ(ui.infos[kMac].upload_percent, 40);
    results.ota_written(kMac);
    EXPECT_TRUE(ui.infos[kMac].firmware_rebooting);
    // Goes from 40 to 100 with no progress call in between: the end of writing sets the bar
    // itself.
    EXPECT_EQ(ui.infos[kMac].upload_percent, 100);
    results.ota_reboot_progress(kMac, 60);
    EXPECT_EQ(ui.infos[kMac].reboot_percent, 60);
    results.ota_done(kMac, std::nullopt);
    EXPECT_EQ(ui.infos[kMac].current_version_str, "nieznana") << "an image from a file";
    // Without a version only the text changes; the number keeps its old 17. With 42 both change,
    // and the text becomes "1.0.42".
    EXPECT_EQ(ui.infos[kMac].firmware_number, 17);
    EXPECT_TRUE(ui.infos[kMac].update_done);
    EXPECT_FALSE(ui.infos[kMac].firmware_rebooting);
    results.ota_done(kMac, 42);
    EXPECT_EQ(ui.infos[kMac].current_version_str, "1.0.42");
    EXPECT_EQ(ui.infos[kMac].firmware_number, 42);
    results.ota_failed(kMac, "OTA start rejected by device: no");
    EXPECT_EQ(ui.infos[kMac].status_message, "OTA start rejected by device: no");
    // Start and progress calls touch only the recorder's entry; popups come with the outcome
    // alone.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"show_firmware_done " + kMac, "show_firmware_done " + kMac,
                                                  "show_firmware_failed " + kMac}));
}

TEST_F(UiResultsTest, StatusCodesOfClockAliasAndWifi) {
    results.time_sync(kMac, true);
    results.time_sync(kMac, false);
    results.alias_result(kMac, "Hala", true);
    results.alias_result(kMac, "Hala", false);
    results.wifi_status(kMac, "Biuro", true);
    results.wifi_status_failed(kMac);
    results.fetch_failed();
    results.events_count(200);
    // The alias is confirmed on success only, but text and tick follow either way, text first. A
    // failed status reading only ends the loading state and leaves source, connection and name as
    // they were.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{
                            "show_time_sync OK_TIME_SYNC K513 " + kMac, "show_time_sync ERR_TIME_SYNC K513 " + kMac,
                            "alias_confirmed " + kMac + " Hala", "alias_text OK_ALIAS", "alias_tick",
                            "alias_text ERR_ALIAS", "alias_tick", "source 2", "net_connected 1", "ssid Biuro",
                            "loading 0", "loading 0", "show_fetch_failed", "count 200"}));
}

TEST_F(UiResultsTest, WifiReadingsForAnotherRecorderThanTheFormsChangeNothing) {
    // The form now shows another recorder. Even the failure has to stay silent, since ending the
    // loading state would touch a form waiting for a different answer.
    ui.form_key = "B1:B2:B3:B4:B5:B6";
    results.wifi_status(kMac, "Obcy", true);
    results.wifi_status_failed(kMac);
    results.networks(kMac, {"Obcy"});
    EXPECT_TRUE(ui.calls.empty());
    results.networks(ui.form_key, {"Biuro", "Dom"});
    EXPECT_EQ(ui.calls, std::vector<std::string>{"networks 2"});
}

// Reports to the test's port what a port made for the window was asked.
class ForwardingPort : public FakePort {
public:
    // Keeps a reference, so the target has to outlive the port.
    explicit ForwardingPort(FakePort& target) : target_(target) {}
    // The one call passed on; the rest end in this object's own FakePort state, where the test
    // does not look.
    void show_fetch_failed() override { target_.show_fetch_failed(); }

private:
    FakePort& target_;
};

TEST(PostToPort, RunsOnTheUiThreadWhileTheWindowLives) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    FakePort seen;
    // The factory builds a port for the window it is given, and the port reports to seen, which
    // outlives it.
    UiWifiResults results(post_to_port<WifiUiPort>(ui_poster(*window), [&seen](AppWindow&) {
        return std::make_unique<ForwardingPort>(seen);
    }));
    // The join comes first, so the closure has been posted by the time of the check and the two
    // threads never touch seen together.
    std::thread([&] { results.fetch_failed(); }).join();
    EXPECT_TRUE(seen.calls.empty()) << "nothing runs before the UI thread takes it";
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.calls, std::vector<std::string>{"show_fetch_failed"});

    results.fetch_failed();
    // Destroys the window between posting and processing, the moment at which a closure could
    // otherwise reach a window that no longer exists.
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.calls.size(), 1u) << "a closure for a window that is gone is dropped";
}

}  // namespace
}  // namespace quorv::wifi
