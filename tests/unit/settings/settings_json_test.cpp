/*
 * Checks how settings are read from JSON text, written back, and given defaults for a detected
 * language. Most inputs start from a small valid record and change one thing, so a rejection or an
 * accepted value can be put down to that change. The writing tests use either default settings or
 * a record filled with other values, and the latter is also read back and compared whole. Reading
 * and writing both report failure through a false result and an error text.
 */
#include "settings/settings_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace quorv {
namespace {

using ordered_json = nlohmann::ordered_json;

// The order in which the keys are written. A key added to the written record needs an entry here
// at the same place, or the round-trip comparison fails.
const std::vector<std::string> kKeyOrder = {
    "auto_update", "company_name", "company_addr", "company_addr2", "company_tin", "identifier_type", "company_logo",
    "count_break", "count_remote", "break_time", "work_time", "language", "name_order", "date_format",
    "min_break_time", "max_break_warning", "window_maximized", "window_width", "window_height", "last_dirs",
    "backup_before_import", "auto_backup_mode", "last_auto_backup_date", "report_device_type", "report_start_year",
    "report_start_month", "report_start_day", "report_end_year", "report_end_month", "report_end_day",
    "report_selected_worker_ids"};

// Reading fails if one of these is absent. `company_addr2` and `identifier_type` are written among
// them but may be left out, as `required_only` does.
const std::vector<std::string> kRequiredKeys = {"auto_update", "company_name", "company_addr", "company_tin",
                                                "company_logo", "count_break", "count_remote", "break_time"};

// A file holding only the required keys.
ordered_json required_only() {
    // `auto_update`, `count_break` and `break_time` differ from their defaults (true, true and
    // 15), so a test can tell a value that was read from one that was filled in.
    return ordered_json{{"auto_update", false}, {"company_name", "Firma"}, {"company_addr", "ul. Długa 1"},
                        {"company_tin", "1234567890"}, {"company_logo", "logo.png"}, {"count_break", false},
                        {"count_remote", true}, {"break_time", 30}};
}

// Replaces the value if the key is already in the record, and otherwise appends the key at the
// end.
ordered_json with(const std::string& key, ordered_json value) {
    auto document = required_only();
    document[key] = std::move(value);
    return document;
}

ordered_json without(const std::string& key) {
    auto document = required_only();
    document.erase(key);
    return document;
}

// Without an indent, dump() gives compact text that begins with "{" and ends with "}"; the
// rejected cases below cut and splice it by position.
std::string text(const ordered_json& document) { return document.dump(); }

struct Rejected {
    std::string name;
    std::string text;
};

// Builds the malformed inputs, each paired with a name for the failure trace. Most keep the rest
// of the record valid, so that a missing required key cannot be what gets them rejected.
std::vector<Rejected> rejected_cases() {
    const std::string valid = text(required_only());
    // Duplicate keys are spliced in as text, because a JSON object built in code holds one value
    // per key; `valid.substr(1)` drops the opening brace so that the rest can follow the new
    // member. The numbers lie just past the limits: 4294967296 is one above the unsigned 32-bit
    // maximum, 2147483648 one above the signed maximum and -2147483649 one below the minimum. The
    // id 18446744073709551615 fits only an unsigned 64-bit integer.
    std::vector<Rejected> cases = {
        {"empty object", "{}"},
        {"byte-order mark", "\xEF\xBB\xBF" + valid},
        {"duplicate key", "{\"break_time\":5," + valid.substr(1)},
        {"duplicate key inside last_dirs", R"({"last_dirs":{"x":"a","x":"b"},)" + valid.substr(1)},
        {"fraction in an integer", text(with("break_time", 15.0))},
        {"exponent in an integer", text(with("identifier_type", 1e2))},
        {"negative unsigned", text(with("window_width", -1))},
        {"unsigned beyond 32 bits", text(with("window_height", 4294967296ull))},
        {"signed beyond 32 bits", text(with("identifier_type", 2147483648ll))},
        {"signed below 32 bits", text(with("name_order", -2147483649ll))},
        {"id beyond 64 bits", R"({"report_selected_worker_ids":[18446744073709551615],)" + valid.substr(1)},
        {"null text", text(with("company_name", nullptr))},
        {"quoted number", text(with("break_time", "15"))},
        {"number for a boolean", text(with("auto_update", 1))},
        {"text for a list of ids", text(with("report_selected_worker_ids", "1,2"))},
        {"quoted id", text(with("report_selected_worker_ids", {"1"}))},
        {"number in last_dirs", text(with("last_dirs", {{"csv", 1}}))},
        {"cut off", valid.substr(0, valid.size() - 1)},
        {"trailing text", valid + "x"},
        {"top level array", "[]"},
        {"top level text", "\"settings\""},
        {"nothing", ""},
    };
    // Takes the required keys away one at a time, so each is shown to be needed on its own.
    for (const auto& key : kRequiredKeys) cases.push_back({"missing " + key, text(without(key))});
    return cases;
}

TEST(SettingsJson, RejectsEveryMalformedRecord) {
    for (const auto& [name, input] : rejected_cases()) {
        SCOPED_TRACE(name);
        // Fresh for each input, so a message left by an earlier case cannot satisfy the check on
        // `error`.
        Settings settings;
        std::string error;
        EXPECT_FALSE(parse_settings(input, settings, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SettingsJson, SyntaxErrorNamesLineAndColumn) {
    Settings settings;
    std::string error;
    // The line break after the brace puts the broken literal `tru` on the second line, which the
    // message has to name.
    ASSERT_FALSE(parse_settings("{\n\"auto_update\": tru}", settings, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(SettingsJson, RequiredKeysAloneGainTheMissingKeyValues) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(parse_settings(text(required_only()), settings, error)) << error;
    EXPECT_FALSE(settings.auto_update);
    EXPECT_EQ(settings.company_name, "Firma");
    EXPECT_EQ(settings.company_addr, "ul. Długa 1");
    EXPECT_EQ(settings.company_logo, "logo.png");
    EXPECT_EQ(settings.break_time, 30);
    // From here on the values, apart from those already set by the record, are the defaults for
    // absent keys. The work time is text, not a number, and the language stays empty instead of
    // being detected.
    EXPECT_EQ(settings.work_time, "8");
    EXPECT_EQ(settings.language, "");
    EXPECT_EQ(settings.date_format, 0);
    EXPECT_EQ(settings.min_break_time, 11);
    EXPECT_EQ(settings.max_break_warning, 120);
    EXPECT_TRUE(settings.backup_before_import);
    EXPECT_EQ(settings.auto_backup_mode, 1);
    EXPECT_EQ(settings.report_device_type, 512);
    EXPECT_EQ(settings.window_width, 0u);
    EXPECT_TRUE(settings.last_dirs.empty());
    EXPECT_TRUE(settings.report_selected_worker_ids.empty());
}

// Values at the edge of what is accepted, the counterpart of the out-of-range inputs above.
TEST(SettingsJson, AcceptsEdgeValues) {
    struct Case {
        std::string name;
        ordered_json document;
        std::function<void(const Settings&)> check;
    };
    // -2147483648 and 4294967295 are the last values before the rejected ones. `identifier_type`
    // is not held to a fixed set, so 7 and -1 pass. An unknown member is skipped without
    // disturbing the others, and a height is accepted without a width.
    const std::vector<Case> cases = {
        {"free identifier 7", with("identifier_type", 7), [](const Settings& s) { EXPECT_EQ(s.identifier_type, 7); }},
        {"free identifier -1", with("identifier_type", -1), [](const Settings& s) { EXPECT_EQ(s.identifier_type, -1); }},
        {"lowest 32-bit", with("name_order", -2147483648ll), [](const Settings& s) { EXPECT_EQ(s.name_order, INT32_MIN); }},
        {"highest unsigned 32-bit", with("window_width", 4294967295ull),
         [](const Settings& s) { EXPECT_EQ(s.window_width, UINT32_MAX); }},
        {"64-bit ids", with("report_selected_worker_ids", {INT64_MIN, INT64_MAX}),
         [](const Settings& s) { EXPECT_EQ(s.report_selected_worker_ids, (std::vector<std::int64_t>{INT64_MIN, INT64_MAX})); }},
        {"unknown member", with("theme", {{"dark", true}}), [](const Settings& s) { EXPECT_EQ(s.break_time, 30); }},
        {"zero width with a height", with("window_height", 700),
         [](const Settings& s) { EXPECT_EQ(s.window_width, 0u); EXPECT_EQ(s.window_height, 700u); }},
    };
    for (const auto& [name, document, check] : cases) {
        SCOPED_TRACE(name);
        Settings settings;
        std::string error;
        // ASSERT leaves the test on failure, so `check` never sees settings from a failed read.
        ASSERT_TRUE(parse_settings(text(document), settings, error)) << error;
        check(settings);
    }
}

// A record with every field away from its default, with texts that need escaping.
Settings rich_settings() {
    Settings s;
    s.auto_update = false;
    s.company_name = "Zakład \"Ślusarz\"";
    s.company_addr = "ul. Żółta 5";
    s.company_addr2 = "lok.\x01";
    s.company_tin = "5260250274";
    s.identifier_type = 1;
    s.company_logo = "C:\\logo\\firma.png";
    s.count_break = false;
    s.count_remote = false;
    s.break_time = 20;
    s.work_time = "7.5";
    s.language = "en";
    s.name_order = 1;
    s.date_format = 2;
    s.min_break_time = 12;
    s.max_break_warning = 90;
    s.window_maximized = true;
    s.window_width = 1600;
    s.window_height = 1000;
    s.last_dirs = {{"csv_export", "/home/ala/Pulpit"}, {"db_import", "/media/pendrive"}};
    s.backup_before_import = false;
    s.auto_backup_mode = 2;
    s.last_auto_backup_date = "2025-03-07";
    s.report_device_type = 513;
    s.report_start_year = 2025;
    s.report_start_month = 2;
    s.report_start_day = 1;
    s.report_end_year = 2025;
    s.report_end_month = 2;
    s.report_end_day = 28;
    // Not sorted, so comparing the reread settings also shows that the order of the ids is kept.
    s.report_selected_worker_ids = {3, 1, 7};
    return s;
}

// Fields at their defaults are written out too, empty texts and lists included, and no blanks
// separate the members.
TEST(SettingsJson, WritesCompactlyInTheFixedKeyOrder) {
    std::string error;
    const auto written = settings_to_json(Settings{}, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(*written,
              R"({"auto_update":true,"company_name":"","company_addr":"","company_addr2":"","company_tin":"",)"
              R"("identifier_type":0,"company_logo":"","count_break":true,"count_remote":true,"break_time":15,)"
              R"("work_time":"8","language":"","name_order":0,"date_format":0,"min_break_time":11,)"
              R"("max_break_warning":120,"window_maximized":false,"window_width":0,"window_height":0,"last_dirs":{},)"
              R"("backup_before_import":true,"auto_backup_mode":1,"last_auto_backup_date":"","report_device_type":512,)"
              R"("report_start_year":0,"report_start_month":0,"report_start_day":0,"report_end_year":0,)"
              R"("report_end_month":0,"report_end_day":0,"report_selected_worker_ids":[]})");
}

TEST(SettingsJson, RoundTripKeepsEveryFieldAndTheKeyOrder) {
    std::string error;
    const auto written = settings_to_json(rich_settings(), error);
    ASSERT_TRUE(written) << error;
    EXPECT_NE(written->find("Żółta"), std::string::npos) << "non-ASCII is written as UTF-8";
    // Quotes and backslashes need a backslash before them in JSON; the raw literals here show the
    // text exactly as it stands in the file.
    EXPECT_NE(written->find(R"("Zakład \"Ślusarz\"")"), std::string::npos);
    EXPECT_NE(written->find(R"("C:\\logo\\firma.png")"), std::string::npos);
    EXPECT_NE(written->find(R"(lok.\u0001)"), std::string::npos);

    std::vector<std::string> keys;
    // The ordered JSON type keeps the keys as they stand in the text. The plain type would sort
    // them by name and hide the order being checked.
    const auto document = ordered_json::parse(*written);
    for (auto it = document.begin(); it != document.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kKeyOrder);

    Settings reread;
    ASSERT_TRUE(parse_settings(*written, reread, error)) << error;
    EXPECT_EQ(reread, rich_settings());
    const auto rewritten = settings_to_json(reread, error);
    // Writing the reread settings gives the same text again. The two results are compared as
    // wholes, so a failed second write would not pass either.
    EXPECT_EQ(rewritten, written);
}

TEST(SettingsJson, KeysInAnyOrderReadTheSame) {
    std::string error;
    const auto written = settings_to_json(rich_settings(), error);
    ASSERT_TRUE(written);
    const auto forward = ordered_json::parse(*written);
    ordered_json reversed = ordered_json::object();
    // Assigning to a new key appends it, so walking the list backwards gives a record that starts
    // with `report_selected_worker_ids` and ends with `auto_update`.
    for (auto it = kKeyOrder.rbegin(); it != kKeyOrder.rend(); ++it) reversed[*it] = forward[*it];
    Settings settings;
    ASSERT_TRUE(parse_settings(reversed.dump(), settings, error)) << error;
    EXPECT_EQ(settings, rich_settings());
}

TEST(SettingsJson, LogoPathThatIsNotUnicodeCannotBeWritten) {
    Settings settings;
    // The byte 0xFF occurs nowhere in valid UTF-8, so the path has no form as JSON text. The write
    // fails with a message instead of storing an altered path.
    settings.company_logo = std::filesystem::path("logo\xFF.png");
    std::string error;
    EXPECT_FALSE(settings_to_json(settings, error));
    EXPECT_FALSE(error.empty());
}

TEST(SettingsDefaults, DateFormatFollowsTheDetectedLanguage) {
    // Czech, Slovak and Polish get date format 0, the other languages tried here get 1. A region
    // suffix as in "de-at" is kept, and with nothing detected the result is Polish.
    const std::vector<std::pair<std::optional<std::string>, std::pair<std::string, int>>> cases = {
        {"cs", {"cs", 0}}, {"sk", {"sk", 0}}, {"pl", {"pl", 0}}, {"en", {"en", 1}}, {"de-at", {"de-at", 1}},
        {std::nullopt, {"pl", 0}},
    };
    for (const auto& [detected, expected] : cases) {
        SCOPED_TRACE(detected.value_or("none"));
        const Settings settings = default_settings_for(detected);
        EXPECT_EQ(settings.language, expected.first);
        EXPECT_EQ(settings.date_format, expected.second);
        // Clearing the two fields that depend on the language lets one comparison cover the rest,
        // including fields added to Settings later if its equality takes them in.
        Settings rest = settings;
        rest.language.clear();
        rest.date_format = 0;
        EXPECT_EQ(rest, Settings{}) << "every other field has its default";
    }
}

}  // namespace
}  // namespace quorv
