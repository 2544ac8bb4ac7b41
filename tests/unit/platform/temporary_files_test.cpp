#include "platform/temporary_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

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
        {".quorv-4242-0.tmp", true},
        {".quorv-1-17.tmp", true},
        {"settings.json.quorv-4242-0.tmp", true},  // as earlier versions named them
        {"QUORV_2026-01-05-10-00-00.db.quorv-1-17.tmp", true},
        {"notes.tmp", false},
        {".quorv-.tmp", false},
        {".quorv-12.tmp", false},
        {".quorv-12-x.tmp", false},
        {".quorv--3.tmp", false},
        {".quorv-12-3.tmp.bak", false},
        {".quorv-12-3-4.tmp", false},
        {"quorv-12-3.tmp", false},
        {"quorv.db", false},
        {".settings.json.4242.0.tmp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::is_temporary_name(c.name), c.temporary) << c.name;
}

// The name is short and in the target's folder whatever the target's own name, even one of the
// longest a folder takes.
TEST(TemporaryFiles, TheNameIsShortAndBesideTheTarget) {
    test::TempDir dir;
    const std::string longest = std::string(251, 'r').append(".pdf");
    for (const fs::path& target : {dir / "raport.pdf", dir / longest}) {
        const fs::path a = platform::temporary_path_beside(target);
        const fs::path b = platform::temporary_path_beside(target);
        EXPECT_NE(a, b);
        EXPECT_EQ(a.parent_path(), dir.path());
        EXPECT_LE(a.filename().string().size(), 32u) << a;
        EXPECT_TRUE(platform::is_temporary_name(a.filename().string())) << a;
    }
}

// A file an earlier run of the same process id left under the next name is passed over and kept.
TEST(TemporaryFiles, ANameInUseIsPassedOver) {
    test::TempDir dir;
    const std::string next = platform::temporary_path_beside(dir / "a").filename().string();  // ".quorv-<pid>-<n>.tmp"
    const std::string stem = next.substr(0, next.rfind('-') + 1);
    const int n = std::stoi(next.substr(stem.size()));
    for (int taken = n + 1; taken <= n + 3; ++taken)
        std::ofstream(dir / (stem + std::to_string(taken) + ".tmp")) << "left by an earlier run";

    const platform::TemporaryFile made = platform::create_temporary_beside(dir / "raport.pdf");
    ASSERT_GE(made.fd, 0) << made.error;
    ::close(made.fd);
    EXPECT_EQ(made.path, dir / (stem + std::to_string(n + 4) + ".tmp"));
    EXPECT_EQ(names_in(dir.path()).size(), 4u);
    for (int taken = n + 1; taken <= n + 3; ++taken) {
        std::ifstream in(dir / (stem + std::to_string(taken) + ".tmp"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left by an earlier run");
    }
}

TEST(TemporaryFiles, TheSweepRemovesOnlyOlderTemporaryFilesOfTheFolderItself) {
    test::TempDir dir;
    fs::create_directories(dir / "sub");
    const auto started = fs::file_time_type::clock::now();
    auto write = [&](const fs::path& file, fs::file_time_type at) {
        std::ofstream(file) << "x";
        fs::last_write_time(file, at);
    };
    write(dir / ".quorv-4242-0.tmp", started - 1h);
    write(dir / "notes.tmp", started - 1h);
    write(dir / ".quorv-4243-2.tmp", started + 1s);  // written by the running process
    write(dir / "sub" / ".quorv-4242-1.tmp", started - 1h);
    fs::create_directory(dir / ".quorv-4242-3.tmp");
    fs::last_write_time(dir / ".quorv-4242-3.tmp", started - 1h);

    const auto sweep = platform::remove_temporary_files(dir.path(), started);
    EXPECT_EQ(sweep.removed, std::vector<fs::path>{dir / ".quorv-4242-0.tmp"});
    EXPECT_TRUE(sweep.failed.empty());
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{".quorv-4242-3.tmp", ".quorv-4243-2.tmp", "notes.tmp", "sub"}));
    EXPECT_EQ(names_in(dir / "sub"), std::vector<std::string>{".quorv-4242-1.tmp"});

    EXPECT_TRUE(platform::remove_temporary_files(dir / "missing", started).removed.empty());
}

}  // namespace
}  // namespace quorv
