// The HID recorder thread and the desktop reader's format checks use the HID library at the same
// time: every enumeration and opening must reach it alone. Built with the sanitizers too.
#include "keyboard_rfid/reader_listener.h"
#include "sim/hid/fake_drives.h"
#include "sim/keyboard/sim_keyboard_reader.h"
#include "sim/usb/sim_hid_backend.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "unit/usb/hid_rig.h"
#include "usb/hid_thread.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace quorv::fuzz {
namespace {

using namespace std::chrono_literals;

// The reader's results go nowhere: the test reads the log.
class IgnoredReaderResults final : public keyboard_rfid::ReaderResults {
public:
    void reader_rows(std::vector<UiReaderRow>) override {}
    void card_read(std::string) override {}
    bool consent_requested(std::function<void(bool)>) override { return true; }
};

bool wait_for(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

TEST(HidLibraryLock, TheRecorderThreadAndTheReaderChecksNeverEnterTheLibraryTogether) {
    auto backend = std::make_shared<sim::SimHidBackend>();
    backend->set_call_time(2ms);
    auto recorder = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    recorder->set_model_byte(1);  // K512
    backend->attach("/dev/hidraw-recorder", recorder);
    sim::SimKeyboardReader reader;
    reader.attach(*backend, "/dev/hidraw-k620-");
    test::LogCapture log;

    test::TempDir dir;
    auto results = std::make_shared<test::RecordedResults>();
    usb::HidWorkerHandle hid = usb::spawn_hid_worker(results, {.trace_file = dir / "quorv.log",
                                                               .timings = test::fast_timings(),
                                                               .backend = backend,
                                                               .drives = std::make_shared<sim::FakeDrives>()});

    // Each arrival of the reader starts its format check thread: a lookup, then two openings.
    keyboard_rfid::ReaderContext context;
    context.results = std::make_shared<IgnoredReaderResults>();
    context.hid = backend;
    context.timings = {.interface_limit = 2000ms, .lookup_pause = 1ms, .first_query_pause = 1ms, .query_pause = 1ms};
    keyboard_rfid::ReaderListener listener(context);
    const auto checks_done = [&] {
        const auto lines = log.lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("[keyboard_rfid] Czytnik ma już poprawny format wyjścia.") != std::string::npos;
        });
    };

    constexpr int kRounds = 15;
    for (KeyboardHandle handle = 1; handle <= kRounds; ++handle) {
        // Each clock setting looks the recorder up and opens it.
        for (int i = 0; i < 3; ++i)
            static_cast<void>(hid.sender.send(usb::hid_command::SetDateTime{"K512", std::chrono::sys_seconds{}}));
        listener.handle(KeyboardArrival{{handle, "/dev/input/event7 VID_FFFF&PID_0035 RFID Reader"}});
        ASSERT_TRUE(wait_for([&] { return checks_done() == static_cast<long>(handle); }));
        listener.handle(KeyboardRemoval{handle});
    }
    ASSERT_TRUE(wait_for([&] { return results->calls_of("time_sync").size() == 3 * kRounds; }));
    hid.thread->requestInterruption();
    ASSERT_TRUE(hid.thread->wait(5000));
    delete hid.thread;

    EXPECT_EQ(results->calls_of("time_sync K512 ok").size(), 3u * kRounds);
    EXPECT_EQ(backend->overlapping_calls(), 0);
}

}  // namespace
}  // namespace quorv::fuzz
