// settings.json, the language files, company-info.json and the WiFi API records under bulk damage.
#include "common/utf8.h"
#include "language/language_files.h"
#include "mutator.h"
#include "settings/settings_json.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/manifest_reader.h"
#include "vendor_contact/company_info.h"
#include "wifi/api_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace quorv::fuzz {
namespace {

namespace fs = std::filesystem;

// Turns a Result into the Outcome that the mutation runs count. The error's message is passed on
// because a refusal without a text fails the run.
template <typename T>
Outcome outcome_of(const Result<T>& result) {
    return result.ok() ? Outcome{true, {}} : Outcome{false, result.error().message};
}

TEST(JsonReadersMutation, SettingsJson) {
    test::LogCapture quiet;
    // Fills the settings with values that are easy to break: Polish letters and typographic
    // quotes, a Windows path whose backslashes must be escaped, and the largest 64-bit worker id,
    // where one more digit overflows.
    Settings full;
    full.company_name = "Zakład Ślusarski „Kowalski” sp. z o.o.";
    full.company_addr = "ul. Długa 5";
    full.company_tin = "1234567890";
    full.identifier_type = 1;
    full.company_logo = "logo.png";
    full.language = "pl";
    full.window_width = 1400;
    full.window_height = 900;
    full.last_dirs = {{"csv", "C:\\Users\\Łukasz\\Pulpit"}, {"pdf", "/home/a/Raporty"}};
    full.last_auto_backup_date = "2026-03-07";
    full.report_start_year = 2026;
    full.report_start_month = 3;
    full.report_start_day = 1;
    full.report_selected_worker_ids = {1, 7, 9223372036854775807};
    std::string error;
    // Three starting points: the filled settings, the defaults, and a handwritten object with only
    // some of the keys. The first two come from the real writer, so they must stay readable by
    // parse_settings, as each unchanged sample has to be accepted first.
    const std::vector<std::string> samples{
        *settings_to_json(full, error), *settings_to_json(Settings{}, error),
        R"({"auto_update":false,"company_name":"A","company_addr":"B","company_tin":"C","company_logo":"",)"
        R"("count_break":true,"count_remote":true,"break_time":15})"};
    // Damaged input may be refused or accepted, but a refusal must carry its reason. When it is
    // accepted, the company name must still be valid UTF-8, since the mutations also insert broken
    // byte sequences. The seed 1001 makes the same damage come back on each run.
    run_mutations("settings.json", samples, 1001, [](const std::string& input) {
        Settings settings;
        std::string error;
        if (!parse_settings(input, settings, error)) return Outcome{false, error};
        EXPECT_TRUE(is_valid_utf8(settings.company_name)) << input;
        return Outcome{true, {}};
    });
}

TEST(JsonReadersMutation, LanguageFiles) {
    test::LogCapture quiet;
    const std::string reference =
        R"({"language_name":"Polski","btn_add":"Dodaj","btn_cancel":"Anuluj","lbl_title":"Ewidencja czasu pracy",)"
        R"("month_names":["Styczeń","Luty","Marzec"],"msg_confirm":"Czy na pewno usunąć „%1”?"})";
    // Lacks btn_cancel and lbl_title and has one month fewer than the reference, so reading it
    // also goes through the completion from pl.json.
    const std::string other =
        R"({"language_name":"English","btn_add":"Add","month_names":["January","February"],"msg_confirm":"Delete?"})";
    // A new file each time: a file cut and written again is flushed to the disk at its close.
    auto write = [](const fs::path& file, const std::string& text) {
        // Removing the file first means that the stream below creates a new one and does not cut
        // an existing one.
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    };
    // Loading has no failure to report here, so each read counts as a value. What is checked is
    // that the texts stay valid UTF-8 and that the calls return in time and do not crash. The
    // month list and the folder listing are read for that alone.
    auto read = [](const fs::path& folder, const std::string& code) {
        const auto language = load_language_file(code, folder);
        // The keys include the two that only the reference has, so both a file's own texts and
        // completed ones are checked.
        for (const char* key : {"language_name", "btn_add", "btn_cancel", "lbl_title", "msg_confirm"})
            EXPECT_TRUE(is_valid_utf8(text_of(language, key)));
        (void)text_list_of(language, "month_names");
        (void)available_languages(folder);
        return Outcome{true, {}};
    };
    // Each reader has a folder of its own with both files sound; a run damages `file` and reads `codes`.
    auto damaging = [&](const std::string& file, const std::string& sample, const std::vector<std::string>& codes) {
        // Returns a factory, not a read: run_mutation_cases calls it anew for the sound run and
        // for each slice, on several threads at once. Each call makes its own temporary folder, so
        // threads never write over each other's files. The shared pointer copied into the read
        // keeps that folder alive until the read is dropped.
        return [=] {
            auto folder = std::make_shared<test::TempDir>();
            write(*folder / "pl.json", reference);
            write(*folder / "en.json", other);
            return MutationRead([=](std::size_t, Mutator* mutator) {
                // Without a mutator the sample is written as it is, which is the sound run made
                // first. The other language file in the folder is not touched by this.
                write(*folder / file, mutator ? mutator->mutate(sample) : sample);
                Outcome outcome;
                for (const auto& code : codes) outcome = read(folder->path(), code);
                return outcome;
            });
        };
    };
    // The other language read and completed from a sound pl.json; pl.json read itself and as
    // the reference of a sound other file.
    run_mutation_cases("language file (en.json)", 1, 2001, damaging("en.json", other, {"en"}));
    // Damages the reference and then reads it in two ways with each mutation: first as a language
    // of its own, then as the source that fills the gaps of en.json. One sample is enough here,
    // and the separate seed gives this run its own damage.
    run_mutation_cases("language file (pl.json)", 1, 2002, damaging("pl.json", reference, {"pl", "en"}));
}

TEST(JsonReadersMutation, CompanyInfoJson) {
    // The reader takes both an object with named fields and an array with the six values in a
    // fixed order, so each form is damaged on its own.
    const std::vector<std::string> samples{
        R"({"name":"Brannomark","address":"ul. Polna 1, 00-001 Warszawa","phone":"+48 22 000 00 00",)"
        R"("email":"biuro@example.com","www":"example.com","url":"https://example.com"})",
        R"(["Brannomark","ul. Polna 1","+48 22 000 00 00","biuro@example.com","example.com","https://example.com"])"};
    run_mutations("company-info.json", samples, 3001, [](const std::string& input) {
        CompanyInfo info;
        std::string error;
        if (!parse_company_info(input, info, error)) return Outcome{false, error};
        // All six fields are checked, as each of them can receive the broken bytes.
        for (const auto* field : {&info.name, &info.address, &info.phone, &info.email, &info.www, &info.url})
            EXPECT_TRUE(is_valid_utf8(*field));
        return Outcome{true, {}};
    });
}

TEST(JsonReadersMutation, WifiApiRecords) {
    // Each WiFi reader gets its own sound sample and seed, so a failure in one can be repeated
    // without the others. The checks come from the runs themselves: the sound answer must be
    // accepted, a refusal must have a message, and no input may exceed the time bound.
    run_mutations("WiFi /id", {R"({"id":"a0b1c2d3e4f5"})"}, 4001,
                  [](const std::string& input) { return outcome_of(wifi::read_id_response(input)); });
    run_mutations("WiFi /system/info", {R"({"hw_version":6,"sw_version":42,"idf_version":"v5.1","cores":2,"device":"k"})"},
                  4002, [](const std::string& input) { return outcome_of(wifi::read_system_info(input)); });
    run_mutations("WiFi status", {R"({"status":"ok"})"}, 4003,
                  [](const std::string& input) { return outcome_of(wifi::read_status_response(input)); });
    run_mutations("WiFi OTA data", {R"({"status":"ok","received":4096})"}, 4004,
                  [](const std::string& input) { return outcome_of(wifi::read_ota_data_response(input)); });
    run_mutations("WiFi scan", {R"({"networks":[{"ssid":"Biuro","rssi":-40},{"ssid":"Gość","rssi":-71}]})"}, 4005,
                  [](const std::string& input) { return outcome_of(wifi::read_wifi_scan_response(input)); });
    run_mutations("WiFi status of the network", {R"({"net_connected":true,"ssid":"Biuro"})"}, 4006,
                  [](const std::string& input) { return outcome_of(wifi::read_wifi_status_response(input)); });
    // The sample is an array whose last element is not an event but carries the totals, matching
    // the two events before it. Damage can therefore hit an event, the closing element or the
    // agreement between them. The dates lie on both sides of a year's end.
    run_mutations(
        "WiFi event list",
        {R"([{"idx":1,"rfid":"00ab12cd34","year":2025,"month":12,"day":31,"hour":23,"minute":59,"second":58,"type":1},)"
         R"({"idx":2,"rfid":"00ab12cd35","year":2026,"month":1,"day":1,"hour":0,"minute":0,"second":1,"type":2},)"
         R"({"_total":450,"_start":0,"_sent":2}])"},
        4007, [](const std::string& input) { return outcome_of(wifi::read_all_events(input)); });
}

TEST(JsonReadersMutation, UpdateManifest) {
    const std::string app =
        R"({"version":"4.1.17","download_url":"https://h/a.tar.gz","checksum_sha256":"0f3a","file_size_bytes":5120,)"
        R"("release_notes":"Poprawki – wersja „4.1.17”"})";
    const std::string firmware =
        R"({"version":7,"download_url":"https://h/f.bin","checksum_sha256":"cd","file_size_bytes":9,"release_notes":"f"})";
    // One manifest in two forms: an object with named parts, and nested arrays that give the parts
    // by position with null for one left out. The first also mixes the forms, as its file entry is
    // an array inside an object. Both are put together from the same app and firmware texts.
    const std::vector<std::string> samples{
        R"({"app":)" + app + R"(,"app_debug":)" + app + R"(,"firmware":{"k512w":)" + firmware + R"(,"k513w":)" +
            firmware + R"(},"files":[["lang/en.json","https://h/e","ee",3]]})",
        "[" + app + ",null,[null," + firmware + "]]"};
    run_mutations("update manifest", samples, 9001, [](const std::string& input) {
        // The reader returns no manifest on failure and puts the reason in fault, which becomes
        // the error text that must not be empty.
        std::string fault;
        const auto manifest = update::read_manifest(input, fault);
        return manifest ? Outcome{true, {}} : Outcome{false, fault};
    });
}

}  // namespace
}  // namespace quorv::fuzz
