/*
 * Drives the endpoint functions through a real HttpClient against a simulated recorder, so both
 * the bytes sent and the parsing of the reply are tested. Connect-to entries steer a made-up
 * .local host name to the simulator's own port. A test sets up replies first, makes the call, then
 * compares the result with what the simulator recorded. The time-out test swaps the simulator for
 * ports that never give an answer and measures how long each call takes.
 */
#include "wifi/endpoints.h"

#include "sim/wifi/recorder_sim.h"
#include "unit/wifi/wifi_test_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace quorv::wifi {
namespace {

using sim::RecorderSim;

// The host must be the same name that is passed to connect_to(), or the client would not be
// steered to the simulator.
const std::string kBase = "http://a1b2c3d4e5f6.local";

class EndpointsTest : public ::testing::Test {
protected:
    RecorderSim sim;
    // Initialised from sim, so sim has to stay declared above it; destruction then runs in reverse
    // and the client goes before the simulator it talks to.
    std::unique_ptr<HttpClient> client = test::make_client({sim.connect_to("a1b2c3d4e5f6.local")});
};

TEST_F(EndpointsTest, EveryEndpointSpeaksToTheRecorder) {
    ASSERT_TRUE(client);
    EXPECT_EQ(get_device_id(*client, kBase)->id, "a1b2c3d4e5f6");
    EXPECT_EQ(get_system_info(*client, kBase)->sw_version, 17);
    EXPECT_EQ(get_wifi_status(*client, kBase)->ssid, "Biuro");
    EXPECT_EQ(get_wifi_scan(*client, kBase)->networks.size(), 1u);
    sim.set_event_count(3);
    // Start 400 lies beyond the three events, so the single element counted here is not one of
    // them.
    EXPECT_EQ(get_all_events(*client, kBase, 400, 200)->size(), 1u);
    EXPECT_EQ(post_ota_start(*client, kBase, 10000, 0)->status, "ok");
    EXPECT_EQ(post_date(*client, kBase, DateRequest{25, 3, 11, 0, 30, 15})->status, "ok");
    EXPECT_EQ(post_time(*client, kBase, 1741653015)->status, "ok");
    EXPECT_EQ(post_alias(*client, kBase, "Hala")->status, "ok");
    EXPECT_EQ(post_wifi_data(*client, kBase, "Biuro", "tajne")->status, "ok");

    const std::vector<std::string> expected = {
        "GET /id", "GET /api/systeminfo", "GET /api/wifistatus", "GET /api/wifiscan",
        "GET /api/allevents?start=400&count=200", "POST /api/ota/start", "POST /api/date", "POST /time",
        "POST /api/alias", "POST /wifidata"};
    // Compares the whole list, so an extra, missing or reordered request fails as well as a wrong
    // path.
    EXPECT_EQ(sim.targets(), expected);
    const auto requests = sim.requests();
    // Indexes follow the expected list above: 5 is the OTA start, 6 the date, 7 the time and 9 the
    // network data.
    EXPECT_EQ(requests[5].body, R"({"size":10000,"version":0})");
    EXPECT_EQ(requests[6].body, R"({"year":25,"month":3,"day":11,"hour":0,"minute":30,"second":15})");
    EXPECT_EQ(requests[7].body, R"({"time":1741653015})");
    EXPECT_EQ(requests[9].body, R"({"ssid":"Biuro","password":"tajne"})");
    for (std::size_t i = 5; i < requests.size(); ++i) EXPECT_EQ(requests[i].content_type, "application/json");
    EXPECT_EQ(requests[0].content_type, "");
}

TEST_F(EndpointsTest, FirmwareChunkGoesByteForByte) {
    std::string chunk(4096, '\0');
    // 31 is odd, so the low byte runs through all 256 values before it repeats. The very first
    // byte is zero, so any handling as a C string would cut the chunk to nothing.
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31);
    // Acknowledges 1000 of 4096 bytes. At this level a short count is a normal reply, handed on
    // unchanged; wifi_ota_update() decides what to resend.
    sim.set_ota_ack([](std::size_t) { return 1000u; });
    const auto reply = post_ota_data(*client, kBase, chunk);
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    EXPECT_EQ(reply->received, 1000u);
    const auto request = sim.requests().back();
    EXPECT_EQ(request.body, chunk);
    EXPECT_EQ(request.content_type, "application/octet-stream");

    sim.set_reply("/api/ota/data", {200, "nope"});
    const auto bad = post_ota_data(*client, kBase, chunk);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message.find("nope"), std::string::npos) << "no body text in a chunk error";
}

TEST_F(EndpointsTest, ErrorStatusAndUnreadableBodies) {
    // The body alone would be acceptable, so the failure can only come from the status.
    sim.set_reply("/api/wifistatus", {404, R"({"net_connected":true})"});
    const auto missing = get_wifi_status(*client, kBase);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("404"), std::string::npos) << missing.error().message;

    sim.set_reply("/api/systeminfo", {200, "not json"});
    const auto bad = get_system_info(*client, kBase);
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().message.starts_with("systeminfo JSON parse error: ")) << bad.error().message;
    EXPECT_TRUE(bad.error().message.ends_with(" \u2014 body: not json")) << bad.error().message;

    // 1 + 299 + 300 bytes, then a non-ASCII letter. The expected cut at 500 bytes keeps the
    // bracket, all 299 x and 200 y, and ends_with also rules out anything appended after the cut.
    const std::string long_body = std::string("[").append(299, 'x').append(300, 'y').append("\u0105");
    sim.set_reply("/api/systeminfo", {200, long_body});
    const auto cut = get_system_info(*client, kBase);
    ASSERT_FALSE(cut.ok());
    EXPECT_TRUE(cut.error().message.ends_with(" \u2014 body: " + long_body.substr(0, 500))) << cut.error().message;
}

TEST(ConnectToSeam, ReadFromTheEnvironment) {
    sim::RecorderSim sim;
    // Two entries joined by a comma; the unused first one shows that the list is split and that
    // the second still takes effect.
    const std::string entries = "x.local:80:127.0.0.1:1," + sim.connect_to("a1b2c3d4e5f6.local");
    ::setenv("QUORV_CONNECT_TO", entries.c_str(), 1);
    const auto from_env = connect_to_from_env();
    ::unsetenv("QUORV_CONNECT_TO");
    ASSERT_EQ(from_env.size(), 2u);
    auto client = test::make_client(from_env);
    EXPECT_EQ(get_device_id(*client, kBase)->id, "a1b2c3d4e5f6");
    // With the variable unset the list is empty, and the client above already worked from its own
    // copy of the entries.
    EXPECT_TRUE(connect_to_from_env().empty());
}

TEST(EndpointTimeouts, ConnectAndRequestTimeOuts) {
    using namespace std::chrono;
    sim::DeadPort no_connect(sim::DeadPort::Mode::NoConnect);
    sim::DeadPort silent(sim::DeadPort::Mode::Silent);
    LinkTimings timings = test::short_timings();
    // Connect is far below the id limit of 5000 ms, so a failure under 2000 ms shows that the
    // connect limit ended the call. The lower bounds leave 50 ms of slack for timer rounding.
    timings.connect = milliseconds(300);
    timings.id = milliseconds(5000);
    timings.wifi_scan = milliseconds(600);
    auto client = test::make_client({no_connect.connect_to("gone.local"), silent.connect_to("mute.local")}, timings);

    auto started = steady_clock::now();
    EXPECT_FALSE(get_device_id(*client, "http://gone.local").ok());
    auto took = steady_clock::now() - started;
    EXPECT_GE(took, milliseconds(250));
    EXPECT_LT(took, milliseconds(2000)) << "the connection time-out holds within the request time-out";

    started = steady_clock::now();
    EXPECT_FALSE(get_wifi_scan(*client, "http://mute.local").ok());
    took = steady_clock::now() - started;
    // Longer than the 300 ms connect limit, so the connection was made and the 600 ms scan limit
    // is what ended the wait.
    EXPECT_GE(took, milliseconds(550));
    EXPECT_LT(took, milliseconds(3000));
}

}  // namespace
}  // namespace quorv::wifi
