// The real program, pointed at a simulated recorder through QUORV_SERIAL_PORTS.
#include "db/sqlite.h"
#include "sim/process/child_process.h"
#include "sim/usb/pty_recorder.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorv::usb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::read_file;

// The stored recorder row as "mac|model|connection|alias", or empty.
std::string device_row(const fs::path& db_file, const std::string& mac) {
    if (!fs::exists(db_file)) return {};
    auto db = db::Database::open(db_file);
    if (!db) return {};
    auto statement = db->prepare("SELECT mac, model_number, connection, alias FROM devices WHERE mac = ?1");
    if (!statement || !statement->bind_all(mac)) return {};
    const auto row = statement->step();
    if (!row || !*row) return {};
    return statement->text(0) + "|" + std::to_string(statement->int64(1)) + "|" + std::to_string(statement->int64(2)) +
           "|" + statement->optional_text(3).value_or("");
}

TEST(CdcProcess, AttachedRecorderIsLoggedAndStored) {
    const char* binary = std::getenv("QUORV_BINARY");
    if (!binary) GTEST_SKIP() << "QUORV_BINARY is not set";
    test::TempDir dir;
    const fs::path home = dir / "home";
    const fs::path runtime = dir / "run";
    const fs::path app_folder = home / "Documents" / "Brannomark";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);

    auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc);
    core->set_model_byte(4);  // K513
    core->set_nvs_text(0, "Hala A");
    sim::PtyRecorder recorder(core);

    test::ChildProcess program(binary,
                               {{"HOME", home.string()},
                                {"XDG_CONFIG_HOME", (home / ".config").string()},
                                {"XDG_RUNTIME_DIR", runtime.string()},
                                {"QT_QPA_PLATFORM", "offscreen"},
                                {"QUORV_SERIAL_PORTS", recorder.slave_path()}},
                               dir / "out");
    const std::string mac = "24:0A:C4:12:34:56";
    const std::string found = "[cdc_scan] found port=" + recorder.slave_path() + " mac=" + mac + " model=513 fw=1.0.7";
    EXPECT_TRUE(test::wait_until([&] { return read_file(app_folder / "quorv.log").find(found) != std::string::npos; }, 20s))
        << read_file(app_folder / "quorv.log");
    EXPECT_TRUE(test::wait_until([&] { return device_row(app_folder / "quorv.db", mac) == mac + "|513|2|Hala A"; }, 10s))
        << device_row(app_folder / "quorv.db", mac);
}

}  // namespace
}  // namespace quorv::usb
