/*
 * Tests the short recorder commands: setting the clock, scanning networks, naming the recorder and
 * joining it to a network. Each test lets one command talk to the simulator and then compares the
 * requests it recorded with the calls kept by RecordingResults. A command may send several
 * requests yet report once, so the tests check the combined outcome as well as the single steps.
 */
#include "wifi/recorder_commands.h"

#include "sim/wifi/recorder_sim.h"
#include "support/log_capture.h"
#include "unit/wifi/recording_results.h"
#include "unit/wifi/wifi_test_client.h"

#include <gtest/gtest.h>

namespace quorv::wifi {
namespace {

using namespace std::chrono;

const std::string kAddress = "a1b2c3d4e5f6.local";
const std::string kMac = "A1:B2:C3:D4:E5:F6";

// Builds the instant from calendar fields with a zero offset; tests that need another offset set
// it afterwards.
OffsetDateTime utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return {sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s), seconds(0)};
}

class RecorderCommandsTest : public ::testing::Test {
protected:
    sim::RecorderSim sim;
    std::unique_ptr<HttpClient> client = test::make_client({sim.connect_to(kAddress)});
    test::RecordingResults results;
    quorv::test::LogCapture log;
};

TEST_F(RecorderCommandsTest, ClockBodies) {
    wifi_set_datetime(*client, utc(2025, 3, 10, 23, 30, 15), kAddress, kMac, results);
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/date");
    // One hour is added before the fields are taken: 23:30:15 on the 10th becomes 00:30:15 on the
    // 11th, with the year cut to two digits.
    EXPECT_EQ(requests[0].body, R"({"year":25,"month":3,"day":11,"hour":0,"minute":30,"second":15})");
    EXPECT_EQ(requests[1].target, "/time");
    // The same hour is in the Unix time: the instant given is 1741649415, and 3600 more is sent.
    EXPECT_EQ(requests[1].body, R"({"time":1741653015})");
    EXPECT_EQ(results.calls(), std::vector<std::string>{"time_sync " + kMac + " 1"});

    // The added hour carries through day, month and year: 23:10 on 31 December 2025 is sent as
    // 00:10 on 1 January of year 26.
    const DateRequest new_year = recorder_date(utc(2025, 12, 31, 23, 10, 0));
    EXPECT_EQ(write_json(new_year), R"({"year":26,"month":1,"day":1,"hour":0,"minute":10,"second":0})");
    OffsetDateTime shifted = utc(2025, 3, 10, 20, 0, 0);
    shifted.offset = hours(2);
    // 20:00 UTC is 22:00 at offset +2, and the added hour makes 23. The Unix time ignores the
    // offset, so both forms of the instant give the same number.
    EXPECT_EQ(recorder_date(shifted).hour, 23) << "calendar fields in the time's own offset";
    EXPECT_EQ(recorder_unix_time(shifted), recorder_unix_time(utc(2025, 3, 10, 20, 0, 0)));
}

TEST_F(RecorderCommandsTest, TimeIsSentEvenWhenTheDateFails) {
    sim.set_reply("/api/date", {500, "x"});
    wifi_set_datetime(*client, utc(2025, 3, 10, 23, 30, 15), kAddress, kMac, results);
    EXPECT_EQ(sim.targets(), (std::vector<std::string>{"POST /api/date", "POST /time"}));
    // One result covers both requests, so a failed date makes it 0 although the time was accepted.
    EXPECT_EQ(results.calls(), std::vector<std::string>{"time_sync " + kMac + " 0"});
    EXPECT_TRUE(log.contains("[ERROR] WiFi SetDateTime /api/date error for " + kAddress + ": "));
    EXPECT_TRUE(log.contains("[INFO] WiFi SetDateTime /time OK for " + kAddress));
}

TEST_F(RecorderCommandsTest, ScanKeepsFirstOfEachNameStrongestFirst) {
    // The nameless network is dropped and B keeps its first reading, -70, not the later -30, so A
    // at -50 leads. B and C tie at -70 and stay in the order received.
    sim.set_reply("/api/wifiscan", {200, R"({"networks":[{"ssid":"","rssi":-40},{"ssid":"B","rssi":-70},)"
                                         R"({"ssid":"A","rssi":-50},{"ssid":"B","rssi":-30},{"ssid":"C","rssi":-70}]})"});
    wifi_scan_networks(*client, kAddress, kMac, results);
    EXPECT_EQ(results.calls(), std::vector<std::string>{"networks " + kMac + " A B C"});

    results.clear();
    // A null list counts as no networks: an empty result is reported, not an error.
    sim.set_reply("/api/wifiscan", {200, R"({"networks":null})"});
    wifi_scan_networks(*client, kAddress, kMac, results);
    EXPECT_EQ(results.calls(), std::vector<std::string>{"networks " + kMac});
}

TEST_F(RecorderCommandsTest, AliasAndNetwork) {
    // Any status text will do for an alias; the HTTP status decides. The number at the end of the
    // request comes back with the result, as "#2".
    sim.set_reply("/api/alias", {200, R"({"status":"anything"})"});
    wifi_set_alias(*client, {"Hala 2", kAddress, kMac, 2}, results);
    sim.set_reply("/api/alias", {404, ""});
    wifi_set_alias(*client, {"Hala 3", kAddress, kMac, 3}, results);
    EXPECT_EQ(results.calls(), (std::vector<std::string>{"alias " + kMac + " Hala 2 1 #2", "alias " + kMac + " Hala 3 0 #3"}));

    results.clear();
    wifi_set_wifi_network(*client, "Biuro", "sekret-123", kAddress, kMac, results);
    EXPECT_EQ(sim.targets().back(), "GET /api/wifistatus") << "the status is asked at once";
    EXPECT_EQ(results.calls(), std::vector<std::string>{"status " + kMac + " Biuro 1"});
    // The password is sent to the recorder, but must not show up in any log line.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("sekret-123"), std::string::npos) << line;
}

}  // namespace
}  // namespace quorv::wifi
