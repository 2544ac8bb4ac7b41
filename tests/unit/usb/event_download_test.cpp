/*
 * Runs the CDC and HID event downloads against simulated recorders and checks three things: the
 * rows, the reported counts and the READ frames the recorder received. The two run helpers wrap a
 * download and collect its result and the progress counts, and the HID one also reads back the
 * trace file. The tests then inject faults into replies to command 0xFC (refusal, silence, delay,
 * zero replies, a split) before starting the download. A refusal keeps the rows read so far, while
 * a missing reply or an overrun of the total time fails the download. The last test unplugs the
 * port midway and measures CPU time.
 */
#include "usb/event_download.h"
#include "usb/event_record.h"
#include "usb_rig.h"

#include "support/temp_dir.h"

#include <ctime>
#include <fstream>
#include <thread>

namespace quorv::usb {
namespace {

using test::CdcRig;
using test::HidRig;

struct Download {
    // Starts as an error, so a run that did not assign it cannot pass for a successful download
    // with no rows.
    Result<std::vector<FetchedEvent>> result = Error{"not run"};
    std::vector<std::size_t> counts;
};

Download run_cdc(CdcRig& rig) {
    Download d;
    d.result = download_events_cdc(rig.port(), rig.handle.timings, [&](std::size_t n) { d.counts.push_back(n); });
    return d;
}

struct HidDownload : Download {
    std::string trace;
};

// The trace goes to a real file in a temporary folder, since the download writes through a FILE
// pointer. The file must be closed before it is read back: until then the last lines may still sit
// in the stdio buffer and the trace would look cut off.
HidDownload run_hid(HidRig& rig) {
    test::TempDir dir;
    const auto path = dir / "quorv.log";
    std::FILE* trace = std::fopen(path.c_str(), "a");
    HidDownload d;
    d.result = download_events_hid(rig.device(), trace, rig.handle.timings,
                                   [&](std::size_t n) { d.counts.push_back(n); });
    std::fclose(trace);
    std::ifstream in(path);
    d.trace.assign(std::istreambuf_iterator<char>(in), {});
    return d;
}

// Address and length of every READ the recorder received.
std::vector<std::pair<std::uint32_t, int>> reads(const sim::RecorderCore& core) {
    std::vector<std::pair<std::uint32_t, int>> out;
    // Frames are recorded without the HID report id, so one parser serves both transports. Bytes 2
    // to 5 hold the address, high byte first, and byte 6 the length: FC 0B 00 00 00 20 20 is a
    // read of 32 bytes at address 32.
    for (const auto& f : core.frames())
        if (f[0] == 0xFC)
            out.emplace_back((std::uint32_t(f[2]) << 24) | (f[3] << 16) | (f[4] << 8) | f[5], f[6]);
    return out;
}

// Checks that the reads start at address 0 and advance by exactly one block, with no gap, repeat
// or reordering. The size assertion leaves only this helper when it fails, so the calling test
// carries on with its other checks.
void expect_walk(const sim::RecorderCore& core, std::size_t blocks, std::uint32_t step) {
    const auto r = reads(core);
    ASSERT_EQ(r.size(), blocks);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].first, step * i);
        EXPECT_EQ(r[i].second, static_cast<int>(step));
    }
}

TEST(EventDownload, BlockCountsAndAddressesForNEvents) {
    struct Case {
        std::size_t events, cdc_blocks, hid_blocks;
    };
    // Records take 16 bytes, so a CDC block of 48 holds three and a HID block of 32 holds two. The
    // walk ends at a block without records, not at a partly filled one, which costs one extra
    // read. For 2000 events that is 667 + 1 = 668 blocks on CDC and 1000 + 1 = 1001 on HID.
    const Case cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 2, 2}, {3, 2, 3}, {4, 3, 3}, {2000, 668, 1001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        CdcRig cdc;
        cdc.core->add_events(c.events);
        const auto got = run_cdc(cdc);
        ASSERT_TRUE(got.result.ok()) << got.result.error().message;
        EXPECT_EQ(got.result->size(), c.events);
        expect_walk(*cdc.core, c.cdc_blocks, 48);
        // A count after every block, the last one at the total.
        EXPECT_EQ(got.counts.size(), c.cdc_blocks);
        EXPECT_EQ(got.counts.back(), c.events);

        HidRig hid;
        hid.core->add_events(c.events);
        const auto hid_got = run_hid(hid);
        ASSERT_TRUE(hid_got.result.ok()) << hid_got.result.error().message;
        EXPECT_EQ(hid_got.result->size(), c.events);
        expect_walk(*hid.core, c.hid_blocks, 32);
        // Unlike CDC, HID reports no count for the empty block that ends the walk. With no events
        // the list is therefore empty, and calling back() on it would be undefined, hence the
        // guard below.
        EXPECT_EQ(hid_got.counts.size(), c.hid_blocks - 1);
        if (c.events > 0) {
            EXPECT_EQ(hid_got.counts.back(), c.events);
            EXPECT_EQ((*hid_got.result)[c.events - 1], *decode_event_record(sim::rfid_record(c.events - 1)));
        }
    }
}

TEST(EventDownload, RefusalEndsEarlyWithRowsSoFar) {
    CdcRig cdc;
    cdc.core->add_events(30);
    // Two reads are answered and the third is refused, which leaves 2 * 3 = 6 rows on CDC and,
    // further down, 2 * 2 = 4 on HID.
    cdc.core->set_fault(0xFC, {.after = 2, .refuse = true});
    const auto got = run_cdc(cdc);
    ASSERT_TRUE(got.result.ok());
    EXPECT_EQ(got.result->size(), 6u);

    HidRig hid;
    hid.core->add_events(30);
    hid.core->set_fault(0xFC, {.after = 2, .refuse = true});
    const auto hid_got = run_hid(hid);
    ASSERT_TRUE(hid_got.result.ok());
    EXPECT_EQ(hid_got.result->size(), 4u);
}

TEST(EventDownload, MissingReplyFailsTheDownload) {
    CdcRig cdc;
    cdc.core->add_events(30);
    // Three blocks arrive before the silence, yet the outcome is an error and not the rows read so
    // far, in contrast to a refusal.
    cdc.core->set_fault(0xFC, {.after = 3, .no_reply = true});
    EXPECT_EQ(run_cdc(cdc).result.error().message, kNoReplyText);

    HidRig hid;
    hid.core->add_events(30);
    hid.core->set_fault(0xFC, {.after = 3, .no_reply = true});
    EXPECT_EQ(run_hid(hid).result.error().message, kNoReplyText);
}

TEST(EventDownload, WholeDownloadIsBounded) {
    auto timings = test::fast_timings();
    timings.download_timeout = std::chrono::milliseconds(100);
    CdcRig cdc(timings);
    cdc.core->add_events(30);
    // Thirty events need 11 CDC reads, about 440 ms at 40 ms each. No single reply has to be late
    // for the 100 ms limit on the whole download to run out.
    cdc.core->set_fault(0xFC, {.times = -1, .delay = std::chrono::milliseconds(40)});
    EXPECT_EQ(run_cdc(cdc).result.error().message, kDownloadTimeoutText);
}

TEST(EventDownload, ZeroRepliesEndCdcButAreReadOverOnHid) {
    CdcRig cdc;
    cdc.core->add_events(9);
    // The first block brings three rows. The zero reply that comes next is taken as the end of the
    // log, so the other six events are not fetched.
    cdc.core->set_fault(0xFC, {.after = 1, .zero_replies_before = 1});
    const auto got = run_cdc(cdc);
    ASSERT_TRUE(got.result.ok());
    EXPECT_EQ(got.result->size(), 3u);

    HidRig hid;
    hid.core->add_events(9);
    // HID skips zero replies and waits for the real one, so the same kind of disturbance, here on
    // three reads, costs no rows.
    hid.core->set_fault(0xFC, {.after = 1, .times = 3, .zero_replies_before = 2});
    const auto hid_got = run_hid(hid);
    ASSERT_TRUE(hid_got.result.ok());
    EXPECT_EQ(hid_got.result->size(), 9u);
}

TEST(EventDownload, CdcBlockSplitInTwoIsCollected) {
    CdcRig cdc;
    cdc.core->add_events(10);
    cdc.core->set_fault(0xFC, {.times = -1, .split_gap = std::chrono::milliseconds(30)});
    const auto got = run_cdc(cdc);
    ASSERT_TRUE(got.result.ok()) << got.result.error().message;
    EXPECT_EQ(got.result->size(), 10u);
}

TEST(EventDownload, HidTraceHoldsEveryFrameAndReply) {
    HidRig hid;
    hid.core->add_events(1);
    const auto got = run_hid(hid);
    ASSERT_TRUE(got.result.ok());
    // The traced frame includes the leading report id 00, which the recorder's own frame list
    // leaves out. One event takes two reads, at addresses 0 and 0x20, and each read gives a sent
    // line and a received line: four in total.
    EXPECT_EQ(got.trace.rfind("Send Buf: [00, FC, 0B, 00, 00, 00, 00, 20, 00,", 0), 0u);
    EXPECT_NE(got.trace.find("\nRead buf: [F0, FE, "), std::string::npos);
    EXPECT_NE(got.trace.find("\nSend Buf: [00, FC, 0B, 00, 00, 00, 20, 20, 00,"), std::string::npos);
    std::size_t lines = 0;
    for (char ch : got.trace) lines += ch == '\n';
    EXPECT_EQ(lines, 4u);
}

// Counts the CPU time of the whole process, so the simulator's and the unplugging thread's work is
// included in the measurement.
double cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

TEST(EventDownload, VanishedPortFailsWithoutSpinning) {
    auto timings = test::fast_timings();
    // The port goes away after about 50 ms while the third block is awaited. The wait must still
    // last close to its 600 ms, and the CPU share below 30 percent shows that it sleeps instead of
    // polling a dead port in a tight loop.
    timings.event_block_timeout = std::chrono::milliseconds(600);
    CdcRig cdc(timings);
    cdc.core->add_events(30);
    cdc.core->set_fault(0xFC, {.after = 2, .no_reply = true});
    std::thread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cdc.pty.unplug();
    });
    const double cpu_before = cpu_seconds();
    const auto started = std::chrono::steady_clock::now();
    const auto got = run_cdc(cdc);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cpu = cpu_seconds() - cpu_before;
    // Join before the rig goes out of scope: the thread holds a reference to it, and destroying a
    // joinable std::thread terminates the process.
    unplug.join();
    EXPECT_EQ(got.result.error().message, kNoReplyText);
    EXPECT_GE(wall, 0.5);
    EXPECT_LT(cpu, wall * 0.3);
}

}  // namespace
}  // namespace quorv::usb
