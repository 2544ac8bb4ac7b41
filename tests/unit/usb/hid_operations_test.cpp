/*
 * Tests the HID operations that run on shared thread state: polling for the last tag, downloading
 * events, scanning, setting the clock and erasing. Each call gets the link and the state, looks
 * the recorder up by its identity in port_identities, and posts its outcome to a results object
 * that records it as text. The tests compare that text, the log and the recorder's own registers
 * and frames. Failures must leave the identity tables unchanged, since later calls depend on them.
 */
#include "hid_rig.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "usb/hid_access.h"
#include "usb/hid_operations.h"
#include "usb/hid_scan.h"
#include "usb/usb_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <fstream>

namespace quorv::usb {
namespace {

using namespace std::chrono;
using test::HidThreadRig;
using Strings = std::vector<std::string>;

// Three recorders already identified by the scan.
struct ThreeRecorders : HidThreadRig {
    // The identities are filled in by hand so that no scan has to run first. K512 and K512-2 share
    // a model byte, so only the table tells these two apart.
    ThreeRecorders() {
        k512 = attach("/dev/hidraw0", 1);
        k512_2 = attach("/dev/hidraw1", 1);
        k513 = attach("/dev/hidraw2", 2);
        state.port_identities = {{"/dev/hidraw0", "K512"}, {"/dev/hidraw1", "K512-2"}, {"/dev/hidraw2", "K513"}};
    }
    std::shared_ptr<sim::RecorderCore> k512, k512_2, k513;
};

// A trace file in a temporary folder, read back as lines.
struct TraceFile {
    TraceFile() : file(std::fopen((dir / "quorv.log").c_str(), "a")) {}
    ~TraceFile() { std::fclose(file); }
    Strings lines() {
        // The stream is still open for writing, so its buffer must be flushed before a second
        // reader can see the latest lines.
        std::fflush(file);
        std::ifstream in(dir / "quorv.log");
        Strings out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Must be declared before the file: the constructor opens the file inside this folder, and on
    // destruction the file is closed before the folder goes.
    test::TempDir dir;
    std::FILE* file;
};

// Also checks on the way that each read asks for 32 bytes, the size of a HID block.
std::vector<std::uint32_t> read_addresses(const sim::RecorderCore& core) {
    std::vector<std::uint32_t> addresses;
    for (const auto& f : core.frames())
        if (f[0] == usb_command::kRead) {
            EXPECT_EQ(f[6], 32);
            addresses.push_back(std::uint32_t(f[2]) << 24 | std::uint32_t(f[3]) << 16 | std::uint32_t(f[4]) << 8 | f[5]);
        }
    return addresses;
}

TEST(PollLastRfidHid, ReadsOneRecorderPerCallInTurn) {
    ThreeRecorders rig;
    // Six calls make two full rounds over three recorders, which brings the cursor back to 0. An
    // all-zero tag is posted as well, so a result does not by itself mean that a tag was
    // presented.
    for (int i = 0; i < 6; ++i) poll_last_rfid_hid(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(), (Strings{"registers K512 0000000000", "registers K512-2 0000000000",
                                            "registers K513 0000000000", "registers K512 0000000000",
                                            "registers K512-2 0000000000", "registers K513 0000000000"}));
    EXPECT_EQ(rig.state.poll_cursor, 0u);

    // One recorder fewer: the cursor stays in range.
    rig.state.poll_cursor = 2;
    rig.state.port_identities.erase("/dev/hidraw2");
    poll_last_rfid_hid(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls().back(), "registers K512 0000000000");
    EXPECT_EQ(rig.state.poll_cursor, 1u);
}

TEST(PollLastRfidHid, NothingToPollLeavesTheCursorAndGivesNoResult) {
    HidThreadRig rig;
    poll_last_rfid_hid(rig.link, rig.state);
    EXPECT_EQ(rig.state.poll_cursor, 0u);
    // A recorder whose path is no longer listed, or cannot be opened, is skipped without a message.
    rig.state.port_identities = {{"/dev/hidraw7", "K512"}};
    test::LogCapture log;
    // Here the table names a path at which no recorder is attached. The second call covers the
    // other case, where the recorder is attached but refuses to open.
    poll_last_rfid_hid(rig.link, rig.state);
    rig.attach("/dev/hidraw7", 1);
    rig.backend.refuse_open("/dev/hidraw7", "busy");
    poll_last_rfid_hid(rig.link, rig.state);
    EXPECT_TRUE(rig.results.calls().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PollLastRfidHid, PresentedTagIsHandedOnOnceAndClearedOnTheRecorder) {
    ThreeRecorders rig;
    rig.state.poll_cursor = 2;
    rig.k513->set_last_card({0x12, 0x34, 0x56, 0x78, 0x9A});
    poll_last_rfid_hid(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(), (Strings{"registers K513 123456789A"}));
    // The five tag bytes are zeroed on the recorder after the read, so a later poll does not hand
    // the same tag on again.
    EXPECT_EQ(rig.k513->registers(0x20000B, 5), (std::vector<std::uint8_t>(5, 0)));
}

TEST(HidReadEvents, ReadsTwoRecordsPerBlockTracesEveryFrameAndPostsTheRows) {
    ThreeRecorders rig;
    rig.k512_2->add_events(5);
    TraceFile trace;
    hid_read_events(rig.link, rig.state, "K512-2", trace.file);

    // Five events fill two blocks and half of a third; the fourth read, at 96, finds nothing and
    // ends the walk. It adds no count, so there are three counts for four reads.
    EXPECT_EQ(read_addresses(*rig.k512_2), (std::vector<std::uint32_t>{0, 32, 64, 96}));
    EXPECT_EQ(rig.results.calls(), (Strings{"count 2", "count 4", "count 5", "events K512-2 5"}));
    const auto rows = rig.results.rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (FetchedEvent{"2025-03-01T08:00:00Z", "Start", "RFID", "0000000000"}));
    EXPECT_EQ(rows[4].token, "0000000004");

    const Strings lines = trace.lines();
    // Four reads, each with a sent and a received line.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(lines[0].starts_with("Send Buf: [00, FC, 0B, 00, 00, 00, 00, 20, "));
    // After the status byte F0 comes the first record: kind FE, then second 0, minute 0, hour 8,
    // day 1, month 3 and year 0x19 = 25, which matches the first row above.
    EXPECT_TRUE(lines[1].starts_with("Read buf: [F0, FE, 00, 00, 08, 01, 03, 19, "));
    EXPECT_TRUE(lines[6].starts_with("Send Buf: [00, FC, 0B, 00, 00, 00, 60, 20, "));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The bytes are separated by commas, so there is one more byte than commas. Even lines are
        // sent frames of 65 bytes including the report id, odd lines are replies of 64.
        const std::size_t bytes = std::count(lines[i].begin(), lines[i].end(), ',') + 1;
        EXPECT_EQ(bytes, i % 2 == 0 ? 65u : 64u) << lines[i];
    }
    EXPECT_TRUE(rig.k512->frames().empty());
}

TEST(HidReadEvents, FailuresDiscardTheRowsAndReportTheFetchAsFailed) {
    ThreeRecorders rig;
    rig.k512->add_events(6);
    // The first block gets through and posts "count 2", then the second read goes unanswered. The
    // two rows already fetched are dropped: no events result follows, just the failure.
    rig.k512->set_fault(usb_command::kRead, {.after = 1, .no_reply = true});
    TraceFile trace;
    test::LogCapture log;

    hid_read_events(rig.link, rig.state, "K512", trace.file);
    // An identity missing from the table fails before any block is read, so no count comes first.
    hid_read_events(rig.link, rig.state, "K999", trace.file);

    EXPECT_EQ(rig.results.calls(), (Strings{"count 2", "fetch_failed", "fetch_failed"}));
    EXPECT_TRUE(log.contains("[ERROR] hid ReadEvents failed for K512: Brak odpowiedzi urządzenia (timeout)"));
    EXPECT_TRUE(log.contains("[ERROR] hid ReadEvents failed for K999: stare urządzenie nie znalezione"));
}

TEST(HidFailureLines, ALibraryThatCannotBeReadiedAndAGoneWindowAreLogged) {
    struct Case {
        const char* name;
        std::function<void(ThreeRecorders&, TraceFile&)> run;
        std::string logged;
        Strings results;
    };
    const Case cases[] = {
        {"the scan ends after the drives when the HID library fails",
         [](ThreeRecorders& rig, TraceFile&) {
             rig.backend.refuse_init("hid_init failed");
             hid_scan(rig.link, rig.state);
         },
         "[ERROR] [hid_scan] HidApi::new() failed: hid_init failed", {}},
        {"rows downloaded for a window that is gone",
         [](ThreeRecorders& rig, TraceFile& trace) {
             rig.k512->add_events(3);
             // The results object still records the calls, but reports the window as gone. The
             // download itself succeeds, and the error is about handing over the rows.
             rig.results.ui_alive = false;
             hid_read_events(rig.link, rig.state, "K512", trace.file);
         },
         "[ERROR] hid ReadEvents UI update error: event loop closed", {"count 2", "count 3", "events K512 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeRecorders rig;
        rig.state.known_identities = {"K512", "K512-2", "K513"};
        // A copy taken before the run, to show that neither failure changes the two identity
        // tables.
        const HidThreadState before = rig.state;
        TraceFile trace;
        test::LogCapture log;
        c.run(rig, trace);
        Strings errors;
        // Only error lines are compared, so lines of other levels may appear without breaking the
        // test. The comparison also requires that there is exactly one error.
        for (const auto& entry : log.entries())
            if (entry.starts_with("[ERROR]")) errors.push_back(entry);
        EXPECT_EQ(errors, Strings{c.logged});
        EXPECT_EQ(rig.results.calls(), c.results);
        EXPECT_EQ(rig.state.port_identities, before.port_identities);
        EXPECT_EQ(rig.state.known_identities, before.known_identities);
    }
}

TEST(HidScan, AFailedLibraryStillSwitchesDiskModeDrivesAndTheNextScanCarriesOn) {
    ThreeRecorders rig;
    test::TempDir drive;
    // The scan is expected to leave a Readme.txt on a drive with this name. Finding the file after
    // a failed library start proves the order: drives first, then the HID recorders.
    rig.drives.set({{drive.path(), "QUORV Disk"}});
    rig.backend.refuse_init("hid_init failed");
    hid_scan(rig.link, rig.state);
    std::ifstream readme(drive / "Readme.txt");
    EXPECT_TRUE(readme.good()) << "the drive is switched before the library is needed";
    // A scan that could not look for recorders must not post an empty presence list, which would
    // read as if they had been unplugged.
    EXPECT_TRUE(rig.results.calls().empty());

    rig.backend.refuse_init("");
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls_of("presence"), (Strings{"presence [K512,K512-2,K513] lost []"}));
}

// Setting the clock takes two steps: fill the buffer, then save it to the registers. A refusal of
// the first skips the save yet is reported as ok, while a refusal of the second is reported as
// failed.
TEST(HidSetDatetime, RefusedFillbufferCountsAsSuccessOnHid) {
    ThreeRecorders rig;
    const sys_seconds time = sys_days{2026y / 12 / 31} + 23h + 30min;
    hid_set_datetime(rig.link, rig.state, "K513", time);
    // 23:30 on 31 December 2026 plus one hour is 00:30 on 1 January 2027.
    EXPECT_EQ(rig.k513->registers(0x200002, 6), (std::vector<std::uint8_t>{0, 30, 0, 1, 1, 27}));

    // Drops the frames of the successful call, whose save frame would otherwise fail the check
    // below.
    rig.k513->clear_frames();
    rig.k513->set_fault(usb_command::kFillBuffer, {.refuse = true});
    hid_set_datetime(rig.link, rig.state, "K513", time);
    for (const auto& frame : rig.k513->frames()) EXPECT_NE(frame[0], usb_command::kSaveBuffer);

    rig.k513->clear_faults();
    rig.k513->set_fault(usb_command::kSaveBuffer, {.refuse = true});
    test::LogCapture log;
    log::set_debug_enabled(true);
    hid_set_datetime(rig.link, rig.state, "K513", time);
    hid_set_datetime(rig.link, rig.state, "K513-2", time);
    // Switched off before the checks, because the setting is global and would carry over into
    // later tests.
    log::set_debug_enabled(false);

    EXPECT_EQ(rig.results.calls(),
              (Strings{"time_sync K513 ok", "time_sync K513 ok", "time_sync K513 failed", "time_sync K513-2 failed"}));
    EXPECT_TRUE(log.contains("hid SetDateTime failed for K513: Device Error"));
    EXPECT_TRUE(log.contains("hid SetDateTime failed for K513-2: stare urządzenie nie znalezione"));
}

TEST(HidEraseFlash, ErasesTheNamedRecorderAndReportsAMissingOneAsFailed) {
    ThreeRecorders rig;
    rig.k512->add_events(4);
    rig.k513->add_events(4);
    test::LogCapture log;
    hid_erase_flash(rig.link, rig.state, "K513");
    hid_erase_flash(rig.link, rig.state, "K513-3");
    // An unanswered erase is reported as failed, and the events on that recorder are still there
    // afterwards.
    rig.k512->set_fault(usb_command::kEraseFlash, {.no_reply = true});
    hid_erase_flash(rig.link, rig.state, "K512");

    EXPECT_EQ(rig.results.calls(), (Strings{"erase ok", "erase failed", "erase failed"}));
    EXPECT_EQ(rig.k513->event_count(), 0u);
    EXPECT_EQ(rig.k512->event_count(), 4u);
    // With debug logging off, neither failed erase leaves a log line; the posted result is the
    // only sign of it.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace quorv::usb
