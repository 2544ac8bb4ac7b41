/*
 * Checks how the vendor's contact data is read: from an object or an array, with built-in defaults
 * for what is left out, and from a file found by a search. Parsing is tested directly on text,
 * loading through temporary files. Loading hands back usable data even when the file is missing or
 * broken, so the captured log is what tells these cases apart: an info line for a missing file, a
 * warning for a broken one, silence for a good one.
 */
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "vendor_contact/company_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Takes a pointer to a member, so a case can name the one field in which it differs from the
// defaults.
CompanyInfo defaults_with(std::string CompanyInfo::*field, std::string value) {
    CompanyInfo info = default_company_info();
    info.*field = std::move(value);
    return info;
}

TEST(CompanyInfo, ObjectAndArrayFormsFillFromDefaults) {
    struct Case {
        std::string name;
        std::string text;
        CompanyInfo expected;
    };
    // Array elements are assigned by position, name first and address second; the fields after the
    // last element keep their defaults.
    CompanyInfo two_rows = default_company_info();
    two_rows.name = "Firma";
    two_rows.address = "ul. Polna 3";
    const std::vector<Case> cases = {
        {"only a phone", R"({"phone":"+48 600 100 200"})", defaults_with(&CompanyInfo::phone, "+48 600 100 200")},
        {"unknown key ignored", R"({"fax":1,"email":"a@b.pl"})", defaults_with(&CompanyInfo::email, "a@b.pl")},
        {"empty value shown as is", R"({"www":""})", defaults_with(&CompanyInfo::www, "")},
        {"array prefix", R"(["Firma","ul. Polna 3"])", two_rows},
        {"full array", R"(["n","a","p","e","w","u"])", CompanyInfo{"n", "a", "p", "e", "w", "u"}},
        {"empty object", "{}", default_company_info()},
    };
    for (const auto& [name, text, expected] : cases) {
        SCOPED_TRACE(name);
        CompanyInfo info;
        std::string error;
        ASSERT_TRUE(parse_company_info(text, info, error)) << error;
        EXPECT_EQ(info, expected);
    }
}

TEST(CompanyInfo, BrokenFileGivesAllDefaultsWithAWarning) {
    // Several of these hold a readable name before the fault. It must not survive, since a broken
    // file is dropped as a whole and not field by field.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"phone is a number", R"({"name":"Firma","phone":600100200})"},
        {"key given twice", R"({"name":"A","name":"B"})"},
        {"top level text", R"("Firma")"},
        {"array element not a string", R"(["Firma",null])"},
        {"array too long", R"(["1","2","3","4","5","6","7"])"},
        {"invalid JSON", R"({"name":)"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const auto file = dir / "company-info.json";
        std::ofstream(file) << text;
        test::LogCapture log;
        EXPECT_EQ(load_company_info_from(file), default_company_info());
        ASSERT_EQ(log.entries().size(), 1u);
        // Searching from position 0 makes this a prefix check, which leaves the parser's own
        // explanation after the colon free to change.
        EXPECT_EQ(log.entries()[0].rfind("[WARN] Nie można sparsować " + file.string() + ": ", 0), 0u) << log.entries()[0];
    }
}

TEST(CompanyInfo, MissingFileIsAnInfoWithThePath) {
    test::TempDir dir;
    test::LogCapture log;
    EXPECT_EQ(load_company_info_from(dir / "company-info.json"), default_company_info());
    EXPECT_EQ(log.entries(),
              std::vector<std::string>{"[INFO] Brak pliku " + (dir / "company-info.json").string() +
                                       " — używam danych domyślnych firmy"});
}

TEST(CompanyInfo, PathFallsBackToTheWorkingFolder) {
    // A file beside the program is preferred to the working folder and would hide the one written
    // below.
    if (fs::is_regular_file(fs::read_symlink("/proc/self/exe").parent_path() / "company-info.json"))
        GTEST_SKIP() << "company-info.json lies beside the test program";
    test::TempDir dir;
    std::ofstream(dir / "company-info.json") << R"({"phone":"1"})";
    // The working folder is process-wide, so it is restored before the temporary folder is removed
    // and before other tests run.
    const auto previous = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_EQ(company_info_path(), fs::path("company-info.json"));
    EXPECT_EQ(load_company_info().phone, "1");
    fs::current_path(previous);
}

TEST(CompanyInfo, ShippedFileIsValid) {
    const char* source = std::getenv("QUORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    test::LogCapture log;
    // The returned data is of no use here, as defaults would look valid too. An empty log proves
    // that the file was found and parsed.
    load_company_info_from(fs::path(source) / "company-info.json");
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

}  // namespace
}  // namespace quorv
