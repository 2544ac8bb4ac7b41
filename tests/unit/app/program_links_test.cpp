// The real program with a known network recorder answering on 127.0.0.1 and no HID recorder.
#include "db/open_database.h"
#include "db/schema.h"
#include "sim/process/child_process.h"
#include "sim/wifi/recorder_sim.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::read_file;

// Collects whole lines with "[ERROR]" anywhere in them, in their order. The caller compares the
// result with an empty list, so a failure prints the offending lines themselves.
std::vector<std::string> error_lines(const std::string& text) {
    std::vector<std::string> errors;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("[ERROR]") != std::string::npos) errors.push_back(line);
    return errors;
}

class ProgramLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from here and gtest then leaves the test body out, so the body can
        // hand getenv's result to the child process without a null check.
        if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
        fs::create_directories(app_folder);
        fs::create_directories(runtime);
        // owner_all is mode 0700, which the XDG rules demand of a runtime folder.
        fs::permissions(runtime, fs::perms::owner_all);
    }

    // Writes the row through a connection of its own that closes on return, before the program
    // starts. The values are joined into the SQL unescaped, so mac must hold no quote.
    void store_recorder(const std::string& mac, int model, int connection) {
        auto conn = db::open_database(db::database_path(home / "Documents"));
        ASSERT_TRUE(conn.ok());
        auto done = conn->exec("INSERT INTO devices (mac, alias, model_number, connection) VALUES ('" + mac +
                               "', 'Biuro', " + std::to_string(model) + ", " + std::to_string(connection) + ");");
        ASSERT_TRUE(done.ok()) << done.error().message;
    }

    // Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
    // value. A missing row gives -1, which cannot be mistaken for a stored 0 or 3.
    std::int64_t stored_connection(const std::string& mac) {
        auto conn = db::open_database(db::database_path(home / "Documents"));
        EXPECT_TRUE(conn.ok());
        auto statement = conn->prepare("SELECT connection FROM devices WHERE mac = ?1");
        EXPECT_TRUE(statement.ok());
        EXPECT_TRUE(statement->bind_text(1, mac).ok());
        auto row = statement->step();
        EXPECT_TRUE(row.ok() && *row) << "no row for " << mac;
        return row.ok() && *row ? statement->int64(0) : -1;
    }

    // Reads the file afresh on each call, so wait_until can poll it while the program is still
    // writing.
    bool log_has(const std::string& text) const { return read_file(log).find(text) != std::string::npos; }

    // Members are initialised in the order declared, and the paths below are built from dir and
    // from each other, so this order must stay.
    test::TempDir dir;
    fs::path home = dir / "home";
    fs::path runtime = dir / "run";
    fs::path app_folder = home / "Documents" / "Brannomark";
    fs::path log = app_folder / "quorv.log";
};

TEST_F(ProgramLinks, KnownWifiRecorderIsFoundReachesTheWindowAndIsStoredAsNetworkRecorder) {
    sim::RecorderSim recorder;  // answers as a1b2c3d4e5f6, hardware 3 (K513), firmware 17
    // Stored with connection 0, so the 3 read at the end has to come from the program's own
    // update.
    store_recorder("A1:B2:C3:D4:E5:F6", 513, 0);

    const std::map<std::string, std::string> env{{"HOME", home.string()},
                                                 {"XDG_CONFIG_HOME", (home / ".config").string()},
                                                 {"XDG_RUNTIME_DIR", runtime.string()},
                                                 {"QT_QPA_PLATFORM", "offscreen"},
                                                 {"QUORV_CONNECT_TO", recorder.connect_to("a1b2c3d4e5f6.local")}};
    fs::create_directories(dir / "output");
    test::ChildProcess process(std::getenv("QUORV_BINARY"), env, dir / "output");
    // Until the program has its own handler, SIGTERM would simply kill it and the exit code could
    // not be 0.
    ASSERT_TRUE(process.wait_until_catching(SIGTERM, 20s)) << process.standard_error();

    EXPECT_TRUE(test::wait_until(
        [&] { return log_has("WiFi: found K513WiFi A1:B2:C3:D4:E5:F6 at a1b2c3d4e5f6.local (hw=3 sw=17)"); }, 20s))
        << read_file(log);
    // The found-recorder result ran on the window: it asked the update thread for a firmware check.
    EXPECT_TRUE(test::wait_until(
        [&] {
            return log_has("Sprawdzanie dostępności aktualizacji firmware dla A1:B2:C3:D4:E5:F6 (model=513, wersja=17)");
        },
        10s))
        << read_file(log);
    // One more discovery round: the recorder is asked for its identity again.
    const auto id_requests = [&] {
        const auto targets = recorder.targets();
        return std::count(targets.begin(), targets.end(), "GET /id");
    };
    // Taken after the recorder was found. If one request is counted here, the wait below ends when
    // a second arrives.
    const auto asked_before = id_requests();
    EXPECT_TRUE(test::wait_until([&] { return id_requests() > asked_before; }, 20s));

    // The checks after this read the console, log and database once the process has ended, so
    // nothing is still being written.
    ASSERT_EQ(::kill(process.pid(), SIGTERM), 0);
    EXPECT_EQ(process.wait_for_exit(20s), 0) << process.standard_error();
    EXPECT_EQ(error_lines(process.standard_error()), std::vector<std::string>{});
    EXPECT_EQ(read_file(log).find("[hid_scan]"), std::string::npos) << "no HID recorder is attached";
    // The inner find gives the first announcement and the outer one searches from one character
    // later. With no announcement npos + 1 wraps to 0 and the check would pass too, so the wait
    // above is what proves the first one.
    EXPECT_EQ(read_file(log).find("WiFi: found", read_file(log).find("WiFi: found") + 1), std::string::npos)
        << "a recorder still reachable is not announced again";
    EXPECT_EQ(stored_connection("A1:B2:C3:D4:E5:F6"), 3) << "the found recorder's connection is raised to WiFi";
}

}  // namespace
}  // namespace quorv
