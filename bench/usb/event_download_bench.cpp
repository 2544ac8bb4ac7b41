// Event download from the pseudo-terminal recorder with no device latency, against a raw
// write/read loop of the same frames over the same line.
#include "common/log.h"
#include "sim/usb/pty_recorder.h"
#include "usb/event_download.h"
#include "usb/link_io.h"
#include "usb/usb_frame.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace quorv;
using namespace quorv::usb;

// User and system CPU time of the calling thread.
struct CpuTime {
    // Both in seconds, with fractions.
    double user = 0, system = 0;
    CpuTime& operator+=(const CpuTime& o) {
        user += o.user;
        system += o.system;
        return *this;
    }
    CpuTime operator-(const CpuTime& o) const { return {user - o.user, system - o.system}; }
};

// RUSAGE_THREAD, a Linux option, limits the figures to the calling thread, so work done on any
// other thread is not counted. The microseconds are divided by a floating-point 1e6, which keeps
// the fraction.
CpuTime thread_cpu() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& tv) { return tv.tv_sec + tv.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Three events to a block, rounded up, plus one more block that ends the download. 2,000 events
// give 667 + 1 = 668, and no events still give 1.
std::size_t cdc_blocks(std::size_t events) { return (events + 2) / 3 + 1; }

// `cpu` is the sum over all iterations, so it is divided by the blocks of all iterations. For
// 2,000 events and 10 iterations that is 6,680 blocks, and 0.0334 s of user time comes out as 5 µs
// per block.
void set_counters(benchmark::State& state, std::size_t events, const CpuTime& cpu) {
    const auto iterations = static_cast<double>(state.iterations());
    const double blocks = iterations * static_cast<double>(cdc_blocks(events));
    state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(events) * iterations, benchmark::Counter::kIsRate);
    state.counters["blocks"] = static_cast<double>(cdc_blocks(events));
    state.counters["user_us_per_block"] = cpu.user * 1e6 / blocks;
    state.counters["sys_us_per_block"] = cpu.system * 1e6 / blocks;
}

void BM_DownloadEventsCdc(benchmark::State& state) {
    const auto events = static_cast<std::size_t>(state.range(0));
    // Shared with the pseudo-terminal recorder, so the benchmark can load events before the line
    // opens and clear the frames between iterations.
    auto core = std::make_shared<sim::RecorderCore>();
    core->add_events(events);
    sim::PtyRecorder pty(core);
    auto port = open_port(pty.slave_path());
    if (!port) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    const LinkTimings timings;
    CpuTime cpu;
    for (auto _ : state) {
        // Sampled right around the download, which keeps the check and clear_frames out of the CPU
        // figures, though they still count in the iteration's wall time.
        const CpuTime before = thread_cpu();
        auto rows = download_events_cdc(*port, timings, [](std::size_t n) { benchmark::DoNotOptimize(n); });
        cpu += thread_cpu() - before;
        // The row count is compared with the events loaded, so that a short download is not
        // reported as a fast one.
        if (!rows.ok() || rows->size() != events) state.SkipWithError("download failed");
        core->clear_frames();
    }
    set_counters(state, events, cpu);
}

// The same exchanges with plain write/read on the line, no decoding; the second argument
// says whether pending input is purged before each frame, as the download does.
void BM_RawWriteReadLoop(benchmark::State& state) {
    const auto events = static_cast<std::size_t>(state.range(0));
    const bool purge = state.range(1) != 0;
    auto core = std::make_shared<sim::RecorderCore>();
    core->add_events(events);
    sim::PtyRecorder pty(core);
    const int fd = ::open(pty.slave_path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode turns off echo, line buffering and character translation, which would otherwise
    // alter or hold back the binary frames.
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    CpuTime cpu;
    for (auto _ : state) {
        const CpuTime before = thread_cpu();
        // Has no end condition of its own: the address moves on 48 bytes per exchange until a
        // reply marks the end.
        for (std::uint32_t address = 0;; address += 48) {
            const UsbFrame frame = read_frame(address, 48);
            // Drops input received but not yet read, at the cost of one more system call per
            // frame; the purge argument shows that cost.
            if (purge) tcflush(fd, TCIFLUSH);
            // Skips the first byte of the frame and sends the 64 after it.
            if (::write(fd, frame.data() + 1, 64) != 64) state.SkipWithError("write failed");
            UsbReply reply{};
            std::size_t got = 0;
            // A terminal read may return part of a reply, so the pieces are gathered until it is
            // full. Each read asks only for what is still missing and cannot run past the buffer.
            while (got < reply.size()) {
                pollfd p{fd, POLLIN, 0};
                ::poll(&p, 1, 5000);
                const ssize_t n = ::read(fd, reply.data() + got, reply.size() - got);
                if (n > 0) got += static_cast<std::size_t>(n);
            }
            // 0xFF in the second byte marks the reply that ends the download. It has been read in
            // full by now, so nothing of it is left on the line for the next iteration.
            if (reply[1] == 0xFF) break;
        }
        cpu += thread_cpu() - before;
        core->clear_frames();
    }
    ::close(fd);
    set_counters(state, events, cpu);
}

// Wall time is used because the thread spends part of each exchange waiting for the other end,
// which CPU time would leave out.
BENCHMARK(BM_DownloadEventsCdc)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The product gives four runs: each event count with the purge and without it.
BENCHMARK(BM_RawWriteReadLoop)->ArgsProduct({{2000, 20000}, {1, 0}})->ArgNames({"events", "purge"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Runs after Qt and the library have taken out the options they know, so a mistyped one stops
    // the program with status 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
