#include "platform/temporary_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TemporaryFiles, OnlyTheProgramsOwnNamesAreRecognised) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"settings.json.quorv-4242-0.tmp", true},
        {"QUORV_2026-01-05-10-00-00.db.quorv-1-17.tmp", true},
        {"notes.tmp", false},
        {"notes.quorv-.tmp", false},
        {"notes.quorv-12.tmp", false},
        {"notes.quorv-12-x.tmp", false},
        {"notes.quorv-12-3.tmp.bak", false},
        {".quorv-12-3.tmp", false},
        {"quorv.db", false},
        {".settings.json.4242.0.tmp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::is_temporary_name(c.name), c.temporary) << c.name;

    test::TempDir dir;
    const fs::path a = platform::temporary_path_beside(dir / "raport.pdf");
    const fs::path b = platform::temporary_path_beside(dir / "raport.pdf");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), dir.path());
    EXPECT_TRUE(a.filename().string().starts_with("raport.pdf.quorv-")) << a;
    EXPECT_TRUE(platform::is_temporary_name(a.filename().string())) << a;
}

TEST(TemporaryFiles, TheSweepRemovesOnlyOlderTemporaryFilesOfTheFolderItself) {
    test::TempDir dir;
    fs::create_directories(dir / "sub");
    const auto started = fs::file_time_type::clock::now();
    auto write = [&](const fs::path& file, fs::file_time_type at) {
        std::ofstream(file) << "x";
        fs::last_write_time(file, at);
    };
    write(dir / "settings.json.quorv-4242-0.tmp", started - 1h);
    write(dir / "notes.tmp", started - 1h);
    write(dir / "raport.pdf.quorv-4243-2.tmp", started + 1s);  // written by the running process
    write(dir / "sub" / "a.quorv-4242-1.tmp", started - 1h);
    fs::create_directory(dir / "b.quorv-4242-3.tmp");
    fs::last_write_time(dir / "b.quorv-4242-3.tmp", started - 1h);

    const auto sweep = platform::remove_temporary_files(dir.path(), started);
    EXPECT_EQ(sweep.removed, std::vector<fs::path>{dir / "settings.json.quorv-4242-0.tmp"});
    EXPECT_TRUE(sweep.failed.empty());
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"b.quorv-4242-3.tmp", "notes.tmp", "raport.pdf.quorv-4243-2.tmp", "sub"}));
    EXPECT_EQ(names_in(dir / "sub"), std::vector<std::string>{"a.quorv-4242-1.tmp"});

    EXPECT_TRUE(platform::remove_temporary_files(dir / "missing", started).removed.empty());
}

}  // namespace
}  // namespace quorv
