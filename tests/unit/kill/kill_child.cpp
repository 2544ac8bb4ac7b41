// The child side of the hard-kill tests: this test program started again with QUORV_KILL_CHILD,
// running the real database worker on a Documents folder and sending it one long command.
// It prints "started" before the command and "done" when the command has ended, then waits to be
// killed. Without QUORV_KILL_CHILD it does nothing.
#include "db/db_command.h"
#include "db/db_worker.h"
#include "event_file.h"
#include "unit/db/recording_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void announce(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

TEST(KillChild, Run) {
    const std::string kind = env("QUORV_KILL_CHILD");
    if (kind.empty()) GTEST_SKIP() << "only as the child of a kill test";
    const fs::path documents = env("QUORV_KILL_DOCUMENTS");
    const fs::path target = env("QUORV_KILL_TARGET");

    std::atomic<bool> done{false};
    const std::string last = kind == "store" ? "events_registered" : kind == "import" ? "import_db_done" : "database_counts";
    auto sink = std::make_shared<RecordingSink>();
    sink->on_post = [&](const std::string& post) {
        if (post == last) done = true;
    };

    std::vector<db::DbCommand> commands;
    if (kind == "store") {
        commands.push_back(db::cmd::RegisterEvents{513, read_events(env("QUORV_KILL_EVENTS")), env("QUORV_KILL_RECORDER")});
    } else if (kind == "import") {
        commands.push_back(db::cmd::ImportDb{target, !env("QUORV_KILL_KEEP_DEVICES").empty()});
    } else {
        commands.push_back(db::cmd::ExportDb{target});
        commands.push_back(db::cmd::CreateBackup{"test zabicia"});
        commands.push_back(db::cmd::RefreshModels{});
    }

    auto worker = db::spawn_db_worker(sink, documents);
    // The first snapshot is posted once the database is open.
    while (sink->snapshots().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    announce("started");
    for (auto& command : commands) ASSERT_TRUE(worker.sender.send(std::move(command)));
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    announce("done");
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace
}  // namespace quorv::test
