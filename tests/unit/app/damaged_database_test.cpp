// The real program started on a damaged quorv.db: it tells and ends with exit code 1.
#include "sim/process/child_process.h"
#include "support/damaged_database.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(DamagedDatabase, StartUpTellsInTheBoxTextEndsWithOneAndLeavesTheFile) {
    if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
    test::TempDir dir;
    const fs::path app_folder = dir / "home" / "Documents" / "Brannomark";
    const fs::path file = app_folder / "quorv.db";
    fs::create_directories(app_folder / "Backups");
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    test::write_damaged_database(file);
    std::ofstream(app_folder / "Backups" / "QUORV_2026-02-03-04-05-06.db") << "copy";
    const std::string bytes = test::read_file(file);

    test::ChildProcess process(std::getenv("QUORV_BINARY"),
                               {{"HOME", (dir / "home").string()},
                                {"XDG_CONFIG_HOME", (dir / "home" / ".config").string()},
                                {"XDG_RUNTIME_DIR", (dir / "run").string()},
                                {"QT_QPA_PLATFORM", "offscreen"}},
                               dir.path());
    EXPECT_EQ(process.wait_for_exit(30s), 1) << process.standard_error();
    const std::string console = process.standard_error();
    for (const std::string& part :
         {std::string("Błąd bazy danych\n"), file.string(), std::string("Błąd SQLite: database disk image is malformed"),
          (app_folder / "Backups").string(), std::string("Najnowsza kopia: QUORV_2026-02-03-04-05-06.db"),
          std::string("Aplikacja zostanie zamknięta.")})
        EXPECT_NE(console.find(part), std::string::npos) << part << "\n" << console;
    EXPECT_EQ(test::read_file(file), bytes);
    // No database file is added; settings.json may be written by the start-up that runs beside the
    // database worker's first read.
    for (const auto& entry : fs::directory_iterator(app_folder))
        EXPECT_TRUE(entry.path() == file || entry.path().filename() == "quorv.log" ||
                    entry.path().filename() == "Backups" || entry.path().filename() == "settings.json")
            << entry.path();
    EXPECT_EQ(std::distance(fs::directory_iterator(app_folder / "Backups"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace quorv
