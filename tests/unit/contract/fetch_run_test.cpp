// The event-download run between the main window and fake logic handlers that behave as
// the controller's: a queue of recorders, each read later by its "link" and stored later
// by the "database", or failing.
#include "shell_fixture.h"

#include <QTimer>

#include <deque>
#include <vector>

namespace quorv::test {
namespace {

// What one recorder does in a run. With fails set, the link breaks after half of the events; with
// send_fails, nothing is read at all.
struct Recorder {
    QString label;
    int events = 0;
    bool fails = false;
    bool send_fails = false;  // the read command cannot be sent: the logic reports it at once
};

// Plays the logic's side of a run; links and the database answer on a later turn.
class FakeFetchLogic {
public:
    // Registers the three handlers a run needs. They capture this, so the object has to live for
    // as long as the window may call them.
    FakeFetchLogic(AppWindow& app, std::vector<Recorder> connected) : app_(app), connected_(std::move(connected)) {
        app_.on_fetch_devices_start([this] {
            // The run works on a copy of the list, since start_next empties the queue as it goes.
            queue_.assign(connected_.begin(), connected_.end());
            app_.set_fetched_events_count(0);
            if (queue_.empty()) return;
            total_ = 0;
            count_ = static_cast<int>(queue_.size());
            start_next();
        });
        app_.on_register_events([this](const QString&) {
            ++registered_;
            // The count is taken when storing is asked for and put back just before the answer, so
            // the answer carries the number of this request even if the property changed in
            // between.
            const int stored = app_.get_fetched_events_count();
            later([this, stored] {
                app_.set_fetched_events_count(stored);
                app_.invoke_events_registered();
            });
        });
        // Asked once a recorder is done, whether it was stored or failed. True means that the next
        // one has been started; false means that the run is over and the properties hold its
        // totals.
        app_.on_fetch_step([this] {
            ++steps_;
            // Added before anything resets the property. For events 3, then 4 with a failure, then
            // 5, the total goes 3, 5, 10, since the failed read still counts its 2.
            total_ += app_.get_fetched_events_count();
            if (!queue_.empty()) {
                app_.set_fetched_events_count(0);
                start_next();
                return true;
            }
            app_.set_fetched_events_count(total_);
            app_.set_fetched_devices_count(count_);
            total_ = 0;
            count_ = 0;
            return false;
        });
    }

    // A recorder card's fetch of one recorder, which may have no link.
    void fetch_one(const Recorder& recorder, bool has_link) {
        app_.invoke_show_fetch_events();
        app_.set_fetched_events_count(0);
        if (!has_link) {
            app_.invoke_show_fetch_failed();
            return;
        }
        queue_.clear();
        total_ = 0;
        count_ = 1;
        queue_.push_back(recorder);
        start_next();
    }

    int steps() const { return steps_; }
    int registered() const { return registered_; }
    // True when no answer of a link or of the database is outstanding.
    bool idle() const { return pending_ == 0; }

private:
    // The queue must not be empty. The recorder is copied because pop_front destroys the element
    // and the delayed work still needs it.
    void start_next() {
        const Recorder recorder = queue_.front();
        queue_.pop_front();
        // Looks at the size of the whole run and not at what is left, so the last of three
        // recorders still counts as one of several.
        app_.set_fetch_several_devices(count_ > 1);
        app_.set_fetch_device_text(recorder.label);
        // Reported within the same call, so the window may learn of this failure before
        // fetch_all_clicked has returned.
        if (recorder.send_fails) {
            app_.invoke_show_fetch_failed();
            return;
        }
        later([this, recorder] {
            // The link reports what it read so far, then the rows or the failure.
            app_.set_fetched_events_count(recorder.fails ? recorder.events / 2 : recorder.events);
            if (recorder.fails) {
                app_.invoke_show_fetch_failed();
            } else {
                app_.invoke_events_downloaded(recorder.label);
            }
        });
    }

    // A timer of zero runs the work on a later turn of the event loop. Work that calls later again
    // raises the count before control returns, so idle does not turn true between two links of the
    // chain. Wait for idle before the object goes away, as the timer holds this.
    void later(std::function<void()> work) {
        ++pending_;
        QTimer::singleShot(0, [this, work = std::move(work)] {
            --pending_;
            work();
        });
    }

    AppWindow& app_;
    std::vector<Recorder> connected_;
    std::deque<Recorder> queue_;
    int total_ = 0;
    int count_ = 0;
    int steps_ = 0;
    int registered_ = 0;
    int pending_ = 0;
};

using FetchRunTest = ShellTest;

TEST_F(FetchRunTest, RunsOverTheConnectedRecorders) {
    struct Case {
        const char* label;
        std::vector<Recorder> recorders;
        bool finished;
        QString popup;
        int events;
        int devices;
        int steps;
    };
    // The last recorder decides the popup: a failure in the middle still ends in the summary, a
    // failure at the end does not. A failed read adds half of its events, so the last-fails row
    // gives 3 + 4 + 3 = 10. Failed recorders are in the device count too.
    const std::vector<Case> cases = {
        {"one recorder", {{"Biuro", 7}}, true, "FetchEventsPopup", 7, 1, 1},
        {"three recorders", {{"A", 3}, {"B", 0}, {"C", 5}}, true, "FetchEventsPopup", 8, 3, 3},
        {"the middle one fails", {{"A", 3}, {"B", 4, true}, {"C", 5}}, true, "FetchEventsPopup", 10, 3, 3},
        {"the last one fails", {{"A", 3}, {"B", 4}, {"C", 6, true}}, false, "FetchFailedPopup", 10, 3, 3},
        {"the only send fails", {{"A", 3, false, true}}, false, "FetchFailedPopup", 0, 1, 1},
        {"the first send fails", {{"A", 3, false, true}, {"B", 4}}, true, "FetchEventsPopup", 4, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeFetchLogic logic(app(), c.recorders);
        app().set_connected_count(static_cast<int>(c.recorders.size()));
        // Starts out true, so that the false expected after the click can come from the click
        // alone.
        app().set_fetch_finished(true);
        bool several_seen = false;
        // The flag is watched through the run and read once more at the end, because the signal
        // tells changes only. The connection captures a local of this round and is cut before the
        // round ends.
        auto watch = QObject::connect(&app(), &MainWindowInterface::fetch_several_devices_changed,
                                      [&] { several_seen = several_seen || app().get_fetch_several_devices(); });

        app().fetch_all_clicked();
        EXPECT_FALSE(app().get_fetch_finished());
        // When the first send fails, the failure has been handled inside the click already, so the
        // state of a run just begun can no longer be seen.
        if (!c.recorders.front().send_fails) {
            EXPECT_FALSE(app().get_refresh_timer_running());
            EXPECT_EQ(open_popups(), QStringList{"FetchEventsPopup"});
        }
        // Both conditions are needed: the steps show how far the run came, and idle shows that no
        // delayed work still points to this logic.
        ASSERT_TRUE(wait_until([&] { return logic.idle() && logic.steps() == c.steps; }));
        settle();

        EXPECT_EQ(app().get_fetch_finished(), c.finished);
        EXPECT_TRUE(app().get_refresh_timer_running());
        EXPECT_TRUE(app().refresh_timer_active());
        EXPECT_EQ(open_popups(), QStringList{c.popup});
        EXPECT_EQ(app().get_fetched_events_count(), c.events);
        EXPECT_EQ(app().get_fetched_devices_count(), c.devices);
        EXPECT_EQ(several_seen || app().get_fetch_several_devices(), c.recorders.size() > 1);
        QObject::disconnect(watch);

        QMetaObject::invokeMethod(popup(c.popup), "close");
        settle();
        EXPECT_TRUE(open_popups().isEmpty());
        // Cleared so that the next case does not read the flag of this one.
        app().set_fetch_several_devices(false);
    }
}

TEST_F(FetchRunTest, ARunThatCannotAdvanceEndsInTheFailurePopup) {
    {
        SCOPED_TRACE("a recorder card whose recorder has no link");
        // The list of connected recorders is empty because fetch_one brings its own recorder.
        FakeFetchLogic logic(app(), {});
        logic.fetch_one({"Magazyn", 4}, false);
        settle();
        EXPECT_EQ(open_popups(), QStringList{"FetchFailedPopup"});
        EXPECT_TRUE(app().get_refresh_timer_running());
        EXPECT_FALSE(app().get_fetch_finished());
        QMetaObject::invokeMethod(popup("FetchFailedPopup"), "close");
        settle();
    }
    {
        SCOPED_TRACE("a recorder card with a link");
        FakeFetchLogic logic(app(), {});
        logic.fetch_one({"Magazyn", 4}, true);
        ASSERT_TRUE(wait_until([&] { return logic.idle() && logic.steps() == 1; }));
        settle();
        EXPECT_EQ(open_popups(), QStringList{"FetchEventsPopup"});
        EXPECT_TRUE(app().get_fetch_finished());
        EXPECT_EQ(app().get_fetched_events_count(), 4);
        EXPECT_EQ(app().get_fetched_devices_count(), 1);
        QMetaObject::invokeMethod(popup("FetchEventsPopup"), "close");
        settle();
    }
    {
        SCOPED_TRACE("no logic registered for the fetch button");
        std::string error;
        // A window of its own, as the one of the fixture has had handlers from the blocks above.
        // Here the click finds none, so no run begins and the refresh timer must be left running.
        auto bare = AppWindow::create(error);
        ASSERT_TRUE(bare) << error;
        bare->fetch_all_clicked();
        EXPECT_TRUE(bare->get_refresh_timer_running());
        EXPECT_FALSE(bare->get_fetch_finished());
    }
}

TEST_F(FetchRunTest, EventsDownloadedOnlyAsksToRegister) {
    QStringList registered;
    // The handler notes the address and never answers that the events were stored. The run
    // therefore stays where it is: the count is untouched and no popup opens.
    app().on_register_events([&](const QString& mac) { registered << mac; });
    app().set_fetched_events_count(12);
    app().invoke_events_downloaded("AA:BB:CC:DD:EE:01");
    EXPECT_EQ(registered, QStringList{"AA:BB:CC:DD:EE:01"});
    EXPECT_EQ(app().get_fetched_events_count(), 12);
    EXPECT_TRUE(open_popups().isEmpty());
}

}  // namespace
}  // namespace quorv::test
