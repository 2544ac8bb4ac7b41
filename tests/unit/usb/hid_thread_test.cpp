#include "hid_rig.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "usb/hid_thread.h"

#include <QThread>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace quorv::usb {
namespace {

using namespace std::chrono_literals;
using test::HidThreadRig;
using Strings = std::vector<std::string>;

TEST(HidWorker, QueuedCommandsAllRunBeforeTheIdlePass) {
    HidThreadRig rig;
    auto core = rig.attach("/dev/hidraw0", 1);
    core->add_events(4);
    test::TempDir dir;
    std::FILE* trace = std::fopen((dir / "trace.log").c_str(), "a");
    HidWorker worker(rig.link, trace);
    auto [sender, receiver] = make_channel<HidCommand>();

    // Unknown to the thread before its first scan: found by asking each recorder for its name.
    static_cast<void>(sender.send(hid_command::EraseFlash{"K512"}));
    static_cast<void>(sender.send(hid_command::SetDateTime{"K512", std::chrono::sys_seconds{}}));
    worker.run_commands(receiver);
    EXPECT_EQ(rig.results.calls(), (Strings{"erase ok", "time_sync K512 ok"}));

    rig.results.clear();
    const auto start = HidWorker::Clock::now();
    worker.idle_pass(start);
    EXPECT_EQ(rig.results.calls(),
              (Strings{"rows [/dev/hidraw0]", "rows []", "new K512 512 1 7 1.0.7", "presence [K512] lost []",
                       "registers K512 0000000000"}));

    // The poll is due every second, the scan every three.
    rig.results.clear();
    worker.idle_pass(start + 500ms);
    worker.idle_pass(start + 1s);
    worker.idle_pass(start + 2s);
    worker.idle_pass(start + 3s);
    EXPECT_EQ(rig.results.calls(),
              (Strings{"registers K512 0000000000", "registers K512 0000000000", "rows []", "rows []",
                       "presence [K512] lost []", "registers K512 0000000000"}));
    std::fclose(trace);
}

TEST(HidThread, RunsWithTheSystemsHidAndDrivesAndFindsNothingWithoutErrors) {
    test::TempDir dir;
    auto results = std::make_shared<test::RecordedResults>();
    test::LogCapture log;
    HidWorkerHandle handle = spawn_hid_worker(results, {.trace_file = dir / "quorv.log"});
    for (int i = 0; i < 200 && results->calls_of("presence").empty(); ++i) std::this_thread::sleep_for(10ms);
    handle.thread->requestInterruption();
    ASSERT_TRUE(handle.thread->wait(5000));
    delete handle.thread;

    EXPECT_EQ(results->calls_of("presence"), (Strings{"presence [] lost []"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "quorv.log"));
    for (const auto& entry : log.entries()) EXPECT_FALSE(entry.starts_with("[ERROR]")) << entry;
}

TEST(HidThread, TraceFileThatCannotBeOpenedEndsTheThreadWithTwoErrors) {
    test::TempDir dir;
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    const struct {
        const char* what;
        std::filesystem::path trace;
        std::string reason;
    } cases[] = {
        {"missing folder", dir / "missing" / "quorv.log", "No such file or directory"},
        {"unwritable folder", dir / "blocked" / "quorv.log", "Not a directory"},
    };
    for (const auto& c : cases) {
        auto results = std::make_shared<test::RecordedResults>();
        test::LogCapture log;
        HidWorkerHandle handle = spawn_hid_worker(results, {.trace_file = c.trace});
        ASSERT_TRUE(handle.thread->wait(5000)) << c.what;
        delete handle.thread;
        EXPECT_EQ(log.entries(), (Strings{"[ERROR] Błąd tworzenia pliku log.txt: " + c.reason,
                                          "[ERROR] Failed to create log file: " + c.reason}))
            << c.what;
        EXPECT_TRUE(results->calls().empty()) << c.what;
    }
}

}  // namespace
}  // namespace quorv::usb
