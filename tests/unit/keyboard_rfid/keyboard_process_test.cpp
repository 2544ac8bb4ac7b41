// The real program reading a keyboard script through QUORV_KEYBOARD_INPUT.
#include "reader_rig.h"
#include "sim/process/child_process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(KeyboardReaderProcess, ScriptedReaderIsHeardItsTagReadAndItsMissingInterfaceReported) {
    const char* binary = std::getenv("QUORV_BINARY");
    if (!binary) GTEST_SKIP() << "QUORV_BINARY is not set";
    test::TempDir dir;
    const fs::path home = dir / "home";
    const fs::path runtime = dir / "run";
    const fs::path log_file = home / "Documents" / "Brannomark" / "quorv.log";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const fs::path script = dir / "keys.txt";
    std::ofstream(script) << "sleep 500\narrive 3 " << test::reader_name << "\n" << test::typed_tag(3, "00AB12CD34");

    test::ChildProcess program(binary,
                               {{"HOME", home.string()},
                                {"XDG_CONFIG_HOME", (home / ".config").string()},
                                {"XDG_RUNTIME_DIR", runtime.string()},
                                {"QT_QPA_PLATFORM", "offscreen"},
                                {"QUORV_KEYBOARD_INPUT", script.string()}},
                               dir / "out");
    auto logged = [&](const std::string& text) {
        return test::wait_until([&] { return test::read_file(log_file).find(text) != std::string::npos; }, 20s);
    };
    EXPECT_TRUE(logged("[INFO] Czytnik RFID (klawiatura) nasłuchuje (VID FFFF / PID 0035).")) << test::read_file(log_file);
    EXPECT_TRUE(logged("[INFO] [keyboard_rfid] Podłączenie pasujące do VID/PID (uchwyt HANDLE(0x3)): " +
                       std::string(test::reader_name)));
    EXPECT_TRUE(logged("[INFO] Czytnik RFID (klawiatura) odczytał kartę: 00AB12CD34")) << test::read_file(log_file);
    EXPECT_TRUE(logged("[WARN] [keyboard_rfid] Nie udało się nawiązać połączenia z interfejsem konfiguracyjnym "
                       "czytnika w 5s."));
    EXPECT_EQ(test::read_file(log_file).find("SET_REPORT"), std::string::npos) << "dumps stay out of the log";
}

}  // namespace
}  // namespace quorv
