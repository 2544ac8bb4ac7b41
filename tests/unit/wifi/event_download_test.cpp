/*
 * Checks how recorder events are turned into table rows and how the list is fetched page by page.
 * Each download runs wifi_read_events() against a simulator with a set number of events, while
 * RecordingResults keeps the reported calls as text. A running count is reported after each page,
 * but the rows arrive in one call at the end, so a failure part-way delivers none of them.
 */
#include "wifi/event_download.h"

#include "sim/wifi/recorder_sim.h"
#include "support/log_capture.h"
#include "unit/wifi/recording_results.h"
#include "unit/wifi/wifi_test_client.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quorv::wifi {
namespace {

const std::string kAddress = "a1b2c3d4e5f6.local";
const std::string kMac = "A1:B2:C3:D4:E5:F6";

TEST(EventDownload, MapsOneEvent) {
    // Type 2 becomes "Stop", the token is put in upper case and single-digit date and time fields
    // are padded with zeros. The leading 7 does not show up in the row.
    RfidEvent event{7, "0a1b2c3d4e", 2025, 3, 7, 8, 5, 9, 2};
    EXPECT_EQ(map_rfid_event(event), (FetchedEvent{"2025-03-07T08:05:09Z", "Stop", "RFID", "0A1B2C3D4E"}));
    // The types are kept as int so that a failure message prints a number; a std::uint8_t would be
    // streamed as a character.
    const std::pair<int, const char*> markers[] = {{0, "NA"}, {1, "Start"}, {2, "Stop"}, {3, "Remote"},
                                                  {4, "Break"}, {5, "NA"}, {255, "NA"}};
    for (const auto& [type, marker] : markers) {
        event.type = static_cast<std::uint8_t>(type);
        EXPECT_EQ(map_rfid_event(event).event_marker, marker) << type;
    }
}

struct PagingCase {
    std::uint32_t events;
    std::vector<std::string> targets;
    // Running totals after each page, not page sizes: 450 events give 200, 400, 450.
    std::vector<std::string> counts;
};

TEST(EventDownload, PagesThroughTheList) {
    // Exact multiples of 200 matter here: 400 events take two requests, not a third for an empty
    // page, so a full page alone must not be read as "more to come". An empty list still costs one
    // request and reports a count of 0.
    const PagingCase cases[] = {
        {0, {"GET /api/allevents?start=0&count=200"}, {"events_count 0"}},
        {200, {"GET /api/allevents?start=0&count=200"}, {"events_count 200"}},
        {400, {"GET /api/allevents?start=0&count=200", "GET /api/allevents?start=200&count=200"},
         {"events_count 200", "events_count 400"}},
        {450,
         {"GET /api/allevents?start=0&count=200", "GET /api/allevents?start=200&count=200",
          "GET /api/allevents?start=400&count=200"},
         {"events_count 200", "events_count 400", "events_count 450"}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.events);
        // A new simulator for each case, so its list of targets starts empty.
        sim::RecorderSim sim;
        sim.set_event_count(c.events);
        auto client = test::make_client({sim.connect_to(kAddress)});
        test::RecordingResults results;
        wifi_read_events(*client, kAddress, kMac, results);
        EXPECT_EQ(sim.targets(), c.targets);
        EXPECT_EQ(results.starting_with("events_count"), c.counts);
        EXPECT_EQ(results.starting_with("events "), std::vector<std::string>{"events " + kMac + " " +
                                                                              std::to_string(c.events)});
        const auto rows = results.rows();
        // Has to be an ASSERT: with too few rows, rows.back() below could be called on an empty
        // vector.
        ASSERT_EQ(rows.size(), c.events);
        if (c.events > 0) {
            char last[16];
            // Tokens carry the event's index from zero in hex, so 450 events end with 449,
            // "0A000001C1". That is ten characters and the terminator, well within the buffer.
            std::snprintf(last, sizeof last, "0A%08X", c.events - 1);
            EXPECT_EQ(rows.back().token, last) << "rows keep the recorder's order";
        }
    }
}

TEST(EventDownload, FailingSecondPageDropsTheWholeBatch) {
    sim::RecorderSim sim;
    sim.set_event_count(450);
    sim.fail_event_pages_from(200);
    auto client = test::make_client({sim.connect_to(kAddress)});
    test::RecordingResults results;
    quorv::test::LogCapture log;
    wifi_read_events(*client, kAddress, kMac, results);
    // The count for the first page has already gone out and is not taken back; what must be absent
    // is an "events" call with the 200 rows.
    EXPECT_EQ(results.calls(), (std::vector<std::string>{"events_count 200", "fetch_failed"}));
    EXPECT_TRUE(log.contains("[ERROR] WiFi ReadEvents error for a1b2c3d4e5f6.local: HTTP status 500"));
}

TEST(EventDownload, PageWithoutPagingRecordEndsTheDownload) {
    sim::RecorderSim sim;
    // Two events and nothing after them, so the reply does not say whether more follow. Both must
    // be kept, and no second request sent.
    std::string page = "[";
    page.append(sim::RecorderSim::event_json(0)).append(",").append(sim::RecorderSim::event_json(1)).append("]");
    sim.set_reply("/api/allevents", {200, page});
    auto client = test::make_client({sim.connect_to(kAddress)});
    test::RecordingResults results;
    wifi_read_events(*client, kAddress, kMac, results);
    EXPECT_EQ(sim.requests().size(), 1u);
    EXPECT_EQ(results.calls(), (std::vector<std::string>{"events_count 2", "events " + kMac + " 2"}));
}

}  // namespace
}  // namespace quorv::wifi
