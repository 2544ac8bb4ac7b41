/*
 * Pins down how JSON replies from a recorder are read into records and how requests are written.
 * Most rules are tables of cases passed with a reader function to check_cases, which compares
 * success or failure and looks for a telling piece of the error text. The remaining tests look at
 * values, defaults, error positions and the exact bytes of requests. Unknown keys are accepted
 * throughout the tables, while a listed key with a wrong type, a null or a value out of range
 * makes the whole reading fail.
 */
#include "wifi/api_records.h"

#include <gtest/gtest.h>

#include <string>

namespace quorv::wifi {
namespace {

// One body and its expected outcome. A null error_part on a failing case means that the failure
// counts but its wording does not.
struct ReadCase {
    const char* name;
    const char* body;
    bool reads;
    const char* error_part;  // text the error must hold when the read fails
};

// Takes the reader as a parameter because each record has its own function and result type; what
// they share is ok() and error().
template <typename Reader>
void check_cases(Reader reader, std::initializer_list<ReadCase> cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = reader(c.body);
        // On a mismatch this prints the reader's error, or "read" when a body was accepted that
        // should have been refused.
        EXPECT_EQ(result.ok(), c.reads) << (result.ok() ? std::string("read") : result.error().message);
        if (!result.ok() && c.error_part) {
            EXPECT_NE(result.error().message.find(c.error_part), std::string::npos) << result.error().message;
        }
    }
}

TEST(ApiRecords, ReadingRules) {
    // Integers are strict: 3.0 and 1e1 are refused although their values are whole, and 300 fails
    // because hw_version ends at 255. Left-out keys take defaults, but an explicit null does not
    // count as left out.
    check_cases(read_system_info, {
        {"empty object", "{}", true, nullptr},
        {"unknown keys of every kind", R"({"x":{"a":[1,null]},"y":[],"z":null,"w":"t","v":1.5,"hw_version":3})", true, nullptr},
        {"above u8", R"({"hw_version":300})", false, "300"},
        {"negative", R"({"hw_version":-1})", false, "-1"},
        {"float for integer", R"({"hw_version":3.0})", false, "floating point"},
        {"exponent for integer", R"({"sw_version":1e1})", false, "floating point"},
        {"text for integer", R"({"hw_version":"3"})", false, "string"},
        {"null for text with default", R"({"device":null})", false, "null"},
        {"number for the whole record", "5", false, "struct SystemInfo"},
        {"two values", "{} {}", false, nullptr},
        {"not JSON", "hello", false, "line 1"},
        {"white space around", " \n{}\n ", true, nullptr},
    });
    // The status has no default, so a missing key is an error of its own, separate from a null. A
    // key in other letter case is simply unknown, which leaves the real one missing.
    check_cases(read_status_response, {
        {"ok with further keys", R"({"status":"ok","a":1,"b":[]})", true, nullptr},
        {"missing", "{}", false, "missing field `status`"},
        {"null", R"({"status":null})", false, "null"},
        {"keys are case-sensitive", R"({"Status":"ok"})", false, "missing field `status`"},
    });
    // Repetition is an error for a key the record knows; an unknown key may repeat, as its values
    // are skipped.
    check_cases(read_id_response, {
        {"repeated listed key", R"({"id":"a","id":"b"})", false, "duplicate field `id`"},
        {"repeated unknown key", R"({"x":1,"x":2,"id":"a"})", true, nullptr},
    });
    check_cases(read_wifi_status_response, {
        {"integer for boolean", R"({"net_connected":1})", false, "boolean"},
        {"further keys", R"({"net_connected":true,"ssid":"n","ip":"1.2.3.4"})", true, nullptr},
    });
    check_cases(read_wifi_scan_response, {
        {"null list", R"({"networks":null})", false, "sequence"},
        {"bad item", R"({"networks":[{"ssid":"a"},5]})", false, "struct WifiScanNetwork"},
    });
    // 4294967295 is the largest 32-bit value. One more must fail and not wrap round to 0.
    check_cases(read_ota_data_response, {
        {"u32 limit", R"({"status":"ok","received":4294967295})", true, nullptr},
        {"above u32", R"({"status":"ok","received":4294967296})", false, "4294967296"},
    });
}

TEST(ApiRecords, ErrorsNameTheirPosition) {
    // The null stands on the second line of the body, so the error has to count line breaks.
    const auto result = read_status_response("{\n  \"status\": null\n}");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("line 2"), std::string::npos) << result.error().message;
}

TEST(ApiRecords, ReadsValuesAndDefaults) {
    const auto info = read_system_info(R"({"hw_version":6,"sw_version":42,"idf_version":"v5","cores":2,"device":"k"})");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->hw_version, 6);
    EXPECT_EQ(info->sw_version, 42);
    EXPECT_EQ(info->idf_version, "v5");
    EXPECT_EQ(info->cores, 2);

    const auto scan = read_wifi_scan_response(R"({"networks":[{"ssid":"a"},{"ssid":"b","rssi":-70}]})");
    ASSERT_TRUE(scan.ok());
    ASSERT_EQ(scan->networks.size(), 2u);
    // The first network has no rssi and gets 0, which shows that defaults also apply inside list
    // items.
    EXPECT_EQ(scan->networks[0].rssi, 0);
    EXPECT_EQ(scan->networks[1].rssi, -70);
    EXPECT_TRUE(read_wifi_scan_response("{}")->networks.empty());

    const auto status = read_wifi_status_response("{}");
    ASSERT_TRUE(status.ok());
    EXPECT_FALSE(status->net_connected);
    EXPECT_EQ(status->ssid, "");
}

TEST(ApiRecords, EventListTellsEventsFromPagingItems) {
    // Both items carry the three paging keys. The first also has idx and reads as an event, so the
    // event form takes precedence; the second lacks idx and becomes the paging item despite its
    // date and rfid.
    const char* body = R"([
        {"idx":1,"rfid":"ab","year":2025,"month":12,"day":31,"hour":23,"minute":59,"second":58,"type":1,
         "_total":9,"_start":0,"_sent":9},
        {"rfid":"ab","year":2025,"month":12,"day":31,"hour":23,"minute":59,"second":58,"type":1,
         "_total":450,"_start":0,"_sent":200}
    ])";
    const auto items = read_all_events(body);
    ASSERT_TRUE(items.ok()) << items.error().message;
    ASSERT_EQ(items->size(), 2u);
    ASSERT_TRUE(std::holds_alternative<RfidEvent>((*items)[0]));
    EXPECT_EQ(std::get<RfidEvent>((*items)[0]).year, 2025);
    ASSERT_TRUE(std::holds_alternative<EventsMeta>((*items)[1]));
    EXPECT_EQ(std::get<EventsMeta>((*items)[1]).total, 450u);
    EXPECT_EQ(std::get<EventsMeta>((*items)[1]).sent, 200u);

    // The empty object fits neither form, and that one item fails the whole list although the
    // first is good.
    const auto bad = read_all_events(R"([{"_total":1,"_start":0,"_sent":1},{}])");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("data did not match any variant of untagged enum AllEventsItem"), std::string::npos);
    EXPECT_FALSE(read_all_events("{}").ok());
}

TEST(ApiRecords, RequestsAreCompactInKeyOrder) {
    // The text is compared exactly, so added spaces or a changed key order would fail.
    EXPECT_EQ(write_json(OtaStartRequest{10000, 0}), R"({"size":10000,"version":0})");
    EXPECT_EQ(write_json(DateRequest{25, 12, 31, 23, 59, 58}),
              R"({"year":25,"month":12,"day":31,"hour":23,"minute":59,"second":58})");
    EXPECT_EQ(write_json(TimeRequest{-5}), R"({"time":-5})");
    // Quotes, the backslash and the line break are escaped, while the Polish letters go out as
    // plain UTF-8.
    EXPECT_EQ(write_json(AliasRequest{"Biuro \"A\"\\ żółw\n"}), "{\"alias\":\"Biuro \\\"A\\\"\\\\ żółw\\n\"}");
    EXPECT_EQ(write_json(WifiDataRequest{"net", ""}), R"({"ssid":"net","password":""})");
}

}  // namespace
}  // namespace quorv::wifi
