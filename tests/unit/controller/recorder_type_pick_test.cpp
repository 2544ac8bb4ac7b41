// A recorder type picked on the reports page before the database worker has answered the
// recorder-type check of the workers just chosen: the user's pick stands.
#include "reports_window.h"

#include "settings/settings_store.h"

#include <QCoreApplication>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace quorv::test {
namespace {

// What the database worker posts to the window, held back while `hold` is in force and handed on
// in order by `release`; `ran` counts the closures that have run on the window.
class HeldResults {
public:
    PostToUi wrap(PostToUi post) {
        post_ = std::move(post);
        return [this](UiClosure closure) {
            std::lock_guard lock(mutex_);
            if (held_) {
                waiting_.push_back(std::move(closure));
                return true;
            }
            return forward(std::move(closure));
        };
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        for (UiClosure& closure : waiting_) forward(std::move(closure));
        waiting_.clear();
    }
    // Whether every closure handed on has run.
    bool all_ran() const { return ran_->load() == forwarded_; }

private:
    bool forward(UiClosure closure) {
        ++forwarded_;
        return post_([ran = ran_, closure = std::move(closure)](AppWindow& window) {
            closure(window);
            ++*ran;
        });
    }

    PostToUi post_;
    std::mutex mutex_;
    bool held_ = false;
    std::deque<UiClosure> waiting_;
    int forwarded_ = 0;
    std::shared_ptr<std::atomic<int>> ran_ = std::make_shared<std::atomic<int>>(0);
};

struct RecorderTypePick : ReportsWindow {
    HeldResults results;
};

TEST_F(RecorderTypePick, ATypePickedBeforeTheChosenWorkersCheckIsAnsweredStands) {
    wrap_db_results = [this](PostToUi post) { return results.wrap(std::move(post)); };
    ASSERT_NO_FATAL_FAILURE(start());
    results.hold();
    choose({"Anna Nowak"});  // her events lie on the 512 recorder: her check finds 512

    click(named("device_type_combo"));
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(wait_until([&] { return (entry = captioned("MenuItem", "K513x")) != nullptr; }));
    click(entry);
    ASSERT_EQ(events().get_device_type_filter(), 513);
    // The worker has answered the check and built the table of the pick (both held back).
    ASSERT_TRUE(wait_until([&] { return log.contains("Device type: 513"); }));

    results.release();
    ASSERT_TRUE(wait_until([&] { return results.all_ran(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(events().get_device_type_filter(), 513);
    EXPECT_EQ(named("device_type_combo")->property("currentText").toString(), "K513x");
    EXPECT_TRUE(shown_workers().empty()) << "the table of the pick: Anna has no 513 events";
    EXPECT_EQ(load_settings().report_device_type, 513);
}

}  // namespace
}  // namespace quorv::test
