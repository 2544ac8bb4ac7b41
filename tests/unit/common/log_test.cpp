/*
 * Sends lines through the log and compares what reaches the file, an in-process capture and the
 * two console streams. The console is observed by pointing descriptors 1 and 2 at files for a
 * short scope, which must end before those files are read. Other tests make sure that the UTC
 * check can tell UTC from local time, and that a failed install hands back the system's error
 * number.
 */
#include "common/log.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;

using test::read_file;

// A final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Sends one standard stream (1 or 2) into a file while it lives.
class StreamRedirect {
public:
    StreamRedirect(int fd, const fs::path& file) : fd_(fd) {
        // Text already buffered is pushed out first, or it would land in the file instead of the
        // original stream.
        std::fflush(nullptr);
        saved_ = ::dup(fd);
        const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(target, fd);
        ::close(target);
    }
    ~StreamRedirect() {
        // Flushed before the descriptor is put back, so that output buffered during the redirect
        // still goes to the file.
        std::fflush(nullptr);
        ::dup2(saved_, fd_);
        ::close(saved_);
    }

private:
    int fd_;
    int saved_;
};

// Read from the same clock the log stamps its lines with (time() may lag it by a tick).
int utc_seconds_of_day() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
}

// The line must begin with HH:MM:SS, since std::stoi throws where it finds no digits. "01:02:03"
// gives 3600 + 120 + 3 = 3723.
int seconds_of_day(const std::string& line) {
    return std::stoi(line.substr(0, 2)) * 3600 + std::stoi(line.substr(3, 2)) * 60 + std::stoi(line.substr(6, 2));
}

TEST(Log, LinesGoToFileObserverAndConsoleInTheFixedLayout) {
    test::TempDir dir;
    const auto file = dir / "quorv.log";
    // Leftover content that must be gone later, which shows that install() empties an existing
    // file.
    std::ofstream(file) << "old run\n";
    int error = 0;
    ASSERT_TRUE(log::install(file, error)) << std::strerror(error);

    test::LogCapture capture;
    const int before = utc_seconds_of_day();
    {
        StreamRedirect out(1, dir / "stdout");
        StreamRedirect err(2, dir / "stderr");
        log::debug("hidden detail");
        log::info("DB: opened");
        log::warn("Nie znaleziono pliku językowego: lang/xx.json");
        log::error("Błąd wysyłania AddWorker: closed");
        log::flush();
    }
    const int after = utc_seconds_of_day();

    // The debug line is absent: it must reach none of the outputs.
    const std::vector<std::string> expected = {"[INFO] DB: opened", "[WARN] Nie znaleziono pliku językowego: lang/xx.json",
                                               "[ERROR] Błąd wysyłania AddWorker: closed"};
    EXPECT_EQ(capture.entries(), expected);

    const auto file_lines = lines_of(read_file(file));
    EXPECT_EQ(file_lines, capture.lines()) << "the file starts anew and holds the same lines";
    const std::regex layout(R"(\d\d:\d\d:\d\d \[(INFO|WARN|ERROR)\] .+)");
    for (const auto& line : file_lines) {
        EXPECT_TRUE(std::regex_match(line, layout)) << line;
        const int logged = seconds_of_day(line);
        // UTC even though TZ names Warsaw (allowing for midnight passing during the test).
        EXPECT_TRUE((logged >= before && logged <= after) || after < before) << line;
    }

    // Info and warning lines go to standard output, and only the error line goes to standard
    // error.
    EXPECT_EQ(read_file(dir / "stdout"), file_lines[0] + "\n" + file_lines[1] + "\n") << "no colour off a terminal";
    EXPECT_EQ(read_file(dir / "stderr"), file_lines[2] + "\n");
}

TEST(Log, TimeZoneOfTheTestsIsNotUtc) {
    // The check above only proves UTC when local time differs from it.
    const std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    // Warsaw is one or two hours ahead of UTC, so the hours differ at any time of day.
    EXPECT_NE(local.tm_hour, utc.tm_hour) << "run with TZ=Europe/Warsaw";
}

TEST(Log, InstallFailureReportsTheSystemError) {
    test::TempDir dir;
    // A directory in the file's place cannot be opened for writing, even by root, so the failure
    // does not depend on the user's permissions.
    fs::create_directory(dir / "quorv.log");
    int error = 0;
    EXPECT_FALSE(log::install(dir / "quorv.log", error));
    EXPECT_EQ(error, EISDIR);
}

}  // namespace
}  // namespace quorv
