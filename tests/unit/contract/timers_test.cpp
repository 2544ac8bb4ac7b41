// The scan countdown and discovery, the timers' running flags, and the deferred watches.
#include "shell_fixture.h"

#include <QSignalSpy>

#include <vector>

namespace quorv::test {
namespace {

using TimersTest = ShellTest;

TEST_F(TimersTest, StartUpRunsBothTimersAndTheCountdownReadsFive) {
    EXPECT_EQ(app().get_scan_countdown(), 5);
    EXPECT_TRUE(app().refresh_timer_active());
    EXPECT_TRUE(app().scan_timer_active());
    EXPECT_EQ(app().window()->minimumSize(), QSize(1280, 900));
    // Before a version is set the title ends in "-v " with its trailing space, and set_app_version
    // fills in what follows it.
    EXPECT_EQ(app().window()->title(), "Brannomark ShiftBook (System Ewidencji Czasu Pracy) -v ");
    app().set_app_version("4.1.16");
    EXPECT_EQ(app().window()->title(), "Brannomark ShiftBook (System Ewidencji Czasu Pracy) -v 4.1.16");
}

// The countdown slot and the discovery callback write to the same vectors, which is what lets the
// test compare the order of the two. Later waits must let events run, since both are driven by the
// scan timer.
TEST_F(TimersTest, CountdownRaisesDiscoveryEveryFifthTickAndFreezesWhileARecorderIsBusy) {
    std::vector<int> shown;
    int discoveries = 0;
    std::vector<std::size_t> discovery_at;
    QObject::connect(&app(), &MainWindowInterface::scan_countdown_changed, [&] { shown.push_back(app().get_scan_countdown()); });
    app().on_discover_devices([&] {
        ++discoveries;
        // Stores how many countdown changes had been seen when discovery was raised. After 4, 3,
        // 2, 1, 5 that is 5; a 4 would mean that discovery came before the reset.
        discovery_at.push_back(shown.size());
    });
    app().set_scan_timer_interval(15);
    // At least eleven values are needed before the copy below may take begin() + 11.
    ASSERT_TRUE(wait_until([&] { return shown.size() >= 11; }));
    const std::vector<int> expected = {4, 3, 2, 1, 5, 4, 3, 2, 1, 5, 4};
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 11), expected);
    EXPECT_GE(discoveries, 2);
    EXPECT_EQ(discovery_at[0], 5u) << "discovery follows the reset to 5";

    ASSERT_TRUE(wait_until([&] { return app().get_scan_countdown() == 3; }));
    global<UiFirmware>().set_any_device_busy(true);
    // The flag turns false at once, while the timer itself is checked only after settle(), because
    // its update is deferred.
    EXPECT_FALSE(app().get_scan_timer_running());
    settle();
    EXPECT_FALSE(app().scan_timer_active());
    // Read only after the timer has stopped, so the test compares with the value it really stopped
    // at and does not assume 3.
    const int frozen = app().get_scan_countdown();
    const int discoveries_frozen = discoveries;
    // The condition never holds, so this spends the whole 150 letting events run. That is ten
    // intervals of 15, enough for a live timer to show itself.
    wait_until([] { return false; }, 150);
    EXPECT_EQ(app().get_scan_countdown(), frozen);
    EXPECT_EQ(discoveries, discoveries_frozen);

    // Emptied so that front() is the first change after the recorder is free again.
    shown.clear();
    global<UiFirmware>().set_any_device_busy(false);
    ASSERT_TRUE(wait_until([&] { return !shown.empty(); }));
    // A frozen 3 gives 2 next, while a frozen 1 wraps round to 5.
    EXPECT_EQ(shown.front(), frozen > 1 ? frozen - 1 : 5) << "counting resumes from the frozen value";
}

TEST_F(TimersTest, TimerUpdateFollowsRunningFlagsAndIntervals) {
    app().set_refresh_timer_running(false);
    EXPECT_TRUE(app().refresh_timer_active()) << "the update is deferred";
    settle();
    EXPECT_FALSE(app().refresh_timer_active());

    // Off and on again before the watch runs: no change, the timer stays as it was.
    app().set_refresh_timer_running(true);
    settle();
    ASSERT_TRUE(app().refresh_timer_active());
    int ticks = 0;
    app().on_refresh_tick([&] { ++ticks; });
    app().set_refresh_timer_interval(10);
    settle();
    // Two ticks show that the timer repeats at the new interval and did not just fire once.
    ASSERT_TRUE(wait_until([&] { return ticks >= 2; }));

    // The flag was already set to true above, so this checks that a start leaves it set.
    app().invoke_start_refresh_timer();
    EXPECT_TRUE(app().get_refresh_timer_running());
}

TEST_F(TimersTest, WatchesAreDeferredAndCoalesced) {
    QSignalSpy opened(&app(), &MainWindowInterface::popup_open_requested);
    auto& update = global<UiUpdate>();
    // An open tick is a counter whose change asks for the popup. Two steps before settle() still
    // give one request, as the watch compares values only when it runs.
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    EXPECT_EQ(opened.count(), 0) << "nothing opens inside the code that made the change";
    settle();
    ASSERT_EQ(opened.count(), 1);
    // The first index picks the emission, the second its argument, which is the popup's name.
    EXPECT_EQ(opened.at(0).at(0).toString(), "UpdateVersionPopup");
    EXPECT_EQ(open_popups(), QStringList{"UpdateVersionPopup"});

    // A value that changes and changes back runs no reaction.
    opened.clear();
    update.set_update_error("x");
    update.set_update_error("");
    auto& firmware = global<UiFirmware>();
    firmware.set_firmware_open_tick(firmware.get_firmware_open_tick() + 1);
    // Back to the starting number, unlike the version tick above, which ended two higher.
    firmware.set_firmware_open_tick(firmware.get_firmware_open_tick() - 1);
    settle();
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(TimersTest, UpdateDownloadResultReplacesTheProgressPopupOnlyWhileItIsMarkedOpen) {
    auto& update = global<UiUpdate>();
    update.set_update_error("late error");
    settle();
    EXPECT_TRUE(open_popups().isEmpty()) << "no progress popup was opened";

    // Opening through the tick also sets the progress flag, and a result replaces the popup only
    // while that flag is true.
    update.set_progress_open_tick(update.get_progress_open_tick() + 1);
    settle();
    EXPECT_TRUE(app().get_update_progress_open());
    EXPECT_EQ(open_popups(), QStringList{"UpdateProgressPopup"});

    // Both writes come before settle(), so the deferred watches find an empty error together with
    // the finished download.
    update.set_update_error("");
    update.set_download_done(true);
    settle();
    EXPECT_FALSE(app().get_update_progress_open());
    EXPECT_EQ(open_popups(), QStringList{"UpdateDonePopup"});

    // The done popup has already cleared the progress flag, so this error finds nothing to
    // replace.
    update.set_update_error("another error");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"UpdateDonePopup"}) << "a late result opens nothing";
}

}  // namespace
}  // namespace quorv::test
