/*
 * Checks how language files are loaded, listed and picked from the locale. Most tests build a
 * LanguageFolder, a temporary "lang" folder with pl.json and the case's own files, then call the
 * loader, the lister or the locale detection on it and compare results. Where logging matters, a
 * LogCapture is made before the call, so that silence can be checked as well as the warning. The
 * locale variables and the working folder belong to the whole process, so the tests that change
 * them put them back.
 */
#include "language/language_files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The parent folders come first because an ofstream makes none. The stream is a temporary, closed
// at the end of its statement, so the content is written out before a test reads the file.
void write_file(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

const json kPolish = {{"language_name", "Polski"},      {"btn_ok", "OK"},           {"btn_cancel", "Anuluj"},
                      {"nav_workers", "Pracownicy"},    {"nav_events", "Zdarzenia"}, {"nav_tags", "Karty RFID"},
                      {"month_names", {"Styczeń", "Luty"}}};

using Files = std::vector<std::pair<std::string, std::string>>;

// A language folder holding pl.json and the given further files.
struct LanguageFolder {
    test::TempDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path lang = dir / "lang";
    explicit LanguageFolder(const Files& files = {}) {
        write_file(lang / "pl.json", kPolish.dump());
        // Written after pl.json, so an entry of that name would replace it. A name such as
        // "../en.json" lands beside the lang folder, not in it.
        for (const auto& [name, content] : files) write_file(lang / name, content);
    }
};

// Only absent keys are filled in: the number under btn_cancel stays, and text_of reads a
// non-string as "", not as the Polish "Anuluj".
TEST(LanguageFile, CompletesMissingKeysFromPolish) {
    LanguageFolder folder(Files{{"en.json", R"({"language_name":"English","btn_ok":"Okay","btn_cancel":5})"}});
    const json value = load_language_file("en", folder.lang);
    EXPECT_EQ(text_of(value, "language_name"), "English");
    EXPECT_EQ(text_of(value, "btn_ok"), "Okay");
    EXPECT_EQ(text_of(value, "btn_cancel"), "") << "a present key keeps its own value, even of a wrong type";
    EXPECT_EQ(text_of(value, "nav_workers"), "Pracownicy");
    EXPECT_EQ(text_of(value, "nav_tags"), "Karty RFID");
    EXPECT_EQ(text_list_of(value, "month_names"), (std::vector<std::string>{"Styczeń", "Luty"}));
}

TEST(LanguageFile, ProblemsAreLoggedAndFallBackToPolish) {
    struct Case {
        std::string name;
        Files files;
        std::string code;
        std::string warning;  // empty: none
        std::string btn_ok;   // the resulting text
    };
    // Valid JSON that is no object falls back without a warning, and bytes that are not UTF-8 are
    // reported like a missing file. In the last case ../en.json really exists beside the lang
    // folder, so following the code as a path would give "Okay"; "OK" shows that it was refused.
    const std::vector<Case> cases = {
        {"array at the top", {{"en.json", R"(["Okay"])"}}, "en", "", "OK"},
        {"invalid JSON", {{"en.json", R"({"btn_ok":)"}}, "en", "Nie można sparsować pliku językowego: ", "OK"},
        {"not UTF-8", {{"en.json", "{\"btn_ok\":\"\xFF\"}"}}, "en", "Nie znaleziono pliku językowego: ", "OK"},
        {"missing file", {}, "de", "Nie znaleziono pliku językowego: ", "OK"},
        {"upper-case code finds the lower-case file", {{"en.json", R"({"btn_ok":"Okay"})"}}, "EN", "", "Okay"},
        {"a code is never a path", {{"../en.json", R"({"btn_ok":"Okay"})"}}, "../en", "Nie znaleziono pliku językowego: ", "OK"},
    };
    for (const auto& [name, files, code, warning, btn_ok] : cases) {
        SCOPED_TRACE(name);
        LanguageFolder folder(files);
        test::LogCapture log;
        const json value = load_language_file(code, folder.lang);
        EXPECT_EQ(text_of(value, "btn_ok"), btn_ok);
        if (warning.empty()) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            // Fatal, since the next line reads the first entry.
            ASSERT_EQ(log.entries().size(), 1u);
            // rfind from position 0 is a prefix test. Appending "" to the path adds a trailing
            // separator, so the message must name something inside the folder; the rest of the
            // text is left open.
            EXPECT_EQ(log.entries()[0].rfind("[WARN] " + warning + (folder.lang / "").string(), 0), 0u) << log.entries()[0];
        }
    }
}

// With no pl.json there is nothing to fall back on: the result is an empty object, not null, and
// the warning is still given.
TEST(LanguageFile, PolishItselfIsNotCompleted) {
    test::TempDir dir;
    test::LogCapture log;
    const json value = load_language_file("pl", dir / "lang");
    EXPECT_EQ(value, json::object());
    EXPECT_TRUE(log.contains("Nie znaleziono pliku językowego: "));
}

TEST(LanguageFile, BrokenPolishChangesNothingAndIsSilent) {
    test::TempDir dir;
    write_file(dir / "lang" / "pl.json", "[1,2]");
    write_file(dir / "lang" / "en.json", R"({"btn_ok":"Okay"})");
    test::LogCapture log;
    // Compares the whole object, so a key taken from the broken pl.json would show.
    EXPECT_EQ(load_language_file("en", dir / "lang"), json({{"btn_ok", "Okay"}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(LanguageFile, TextAndListLookups) {
    // The 2 inside month_names is skipped and the strings around it keep their order. A value of
    // the wrong type, or a top level that is no object, gives an empty result.
    const json value = {{"month_names", {"Styczeń", 2, "Marzec"}}, {"btn_ok", "OK"}, {"count", 5}};
    EXPECT_EQ(text_list_of(value, "month_names"), (std::vector<std::string>{"Styczeń", "Marzec"}));
    EXPECT_TRUE(text_list_of(value, "btn_ok").empty());
    EXPECT_TRUE(text_list_of(json::array(), "month_names").empty());
    EXPECT_EQ(text_of(value, "btn_ok"), "OK");
    EXPECT_EQ(text_of(value, "count"), "");
    EXPECT_EQ(text_of(value, "absent"), "");
    EXPECT_EQ(text_of(json("btn_ok"), "btn_ok"), "");
}

TEST(LanguageList, SortedByCodeWithDisplayNames) {
    // Needs a file system that tells en.json from EN.json. Codes sort by byte value, so "EN"
    // precedes "cs"; a broken file or a non-string name is still listed, under its code.
    LanguageFolder folder({
        {"en.json", R"({"language_name":"English"})"},
        {"EN.json", R"({"language_name":"Shouting"})"},
        {"de.json", "{broken"},
        {"cs.json", R"({"language_name":7})"},
        {"x.json.json", R"({"language_name":"Double"})"},
        {"readme.txt", "not a language"},
    });
    // A folder with a matching name must not be listed.
    fs::create_directories(folder.lang / "sub.json");
    const std::vector<LanguageEntry> expected = {
        {"EN", "Shouting"}, {"cs", "cs"}, {"de", "de"}, {"en", "English"}, {"pl", "Polski"}, {"x", "Double"},
    };
    EXPECT_EQ(available_languages(folder.lang), expected);
}

TEST(LanguageList, MissingOrEmptyFolderGivesNothing) {
    test::TempDir dir;
    EXPECT_TRUE(available_languages(dir / "lang").empty());
    EXPECT_TRUE(available_languages(dir.path()).empty());
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lc_all, const char* lc_messages, const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied, because setenv may invalidate what getenv returned; nullopt keeps "unset"
            // apart from "set but empty".
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        set("LC_ALL", lc_all);
        set("LC_MESSAGES", lc_messages);
        set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    // saved_ is filled in this order, and the destructor pairs the two by index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void set(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST(SystemLanguage, MatchesFullNameThenLanguagePart) {
    struct Case {
        std::string name;
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        std::vector<std::string> files;
        std::optional<std::string> expected;
    };
    // For de_AT.UTF-8 the encoding is dropped and "de-at" is tried before "de". Each folder also
    // holds pl.json, so nullopt shows that detection does not fall back to Polish.
    const std::vector<Case> cases = {
        {"language part", nullptr, nullptr, "de_AT.UTF-8", {"de.json"}, "de"},
        {"full name first", nullptr, nullptr, "de_AT.UTF-8", {"de.json", "de-at.json"}, "de-at"},
        {"LC_ALL wins", "cs_CZ.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", {"de.json", "cs.json"}, "cs"},
        {"LC_MESSAGES before LANG", nullptr, "cs_CZ", "de_DE", {"de.json", "cs.json"}, "cs"},
        {"modifier ignored", nullptr, nullptr, "sk_SK@euro", {"sk.json"}, "sk"},
        {"capitals never match", nullptr, nullptr, "en_US.UTF-8", {"EN.json"}, std::nullopt},
        {"no file for the locale", nullptr, nullptr, "fr_FR.UTF-8", {"de.json"}, std::nullopt},
        {"C locale", nullptr, nullptr, "C.UTF-8", {"c.json"}, std::nullopt},
        {"nothing set", nullptr, nullptr, nullptr, {"de.json"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageFolder folder;
        for (const auto& file : c.files) write_file(folder.lang / file, "{}");
        // Made inside the loop, so the old values return before the next case.
        LocaleEnvironment locale(c.lc_all, c.lc_messages, c.lang);
        EXPECT_EQ(detect_system_language(folder.lang), c.expected);
    }
    test::TempDir empty;
    LocaleEnvironment locale(nullptr, nullptr, "pl_PL.UTF-8");
    EXPECT_EQ(detect_system_language(empty / "lang"), std::nullopt) << "empty folder";
}

TEST(LanguageDir, FallsBackToTheWorkingFolder) {
    // Such a folder could be found in place of the one under the working folder.
    if (fs::is_directory(fs::read_symlink("/proc/self/exe").parent_path() / "lang"))
        GTEST_SKIP() << "a lang folder lies beside the test program";
    LanguageFolder folder(Files{{"en.json", R"({"btn_ok":"Okay"})"}});
    const auto previous = fs::current_path();
    fs::current_path(folder.dir.path());
    // The result is relative, so it holds only while the working folder stays. These checks are
    // not fatal, so the restore below runs even when one fails.
    EXPECT_EQ(language_dir(), fs::path("lang"));
    EXPECT_EQ(text_of(load_language_file("en"), "btn_ok"), "Okay");
    fs::current_path(previous);
}

}  // namespace
}  // namespace quorv
