// A recorder type picked on the reports page before the database worker has answered the
// recorder-type check of the workers just chosen: the user's pick stands.
#include "reports_window.h"

#include "settings/settings_store.h"
#include "support/held_results.h"

#include <QCoreApplication>

namespace quorv::test {
namespace {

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
    EXPECT_EQ(item("device_type_combo")->property("currentText").toString(), "K513x");
    EXPECT_TRUE(shown_workers().empty()) << "the table of the pick: Anna has no 513 events";
    EXPECT_EQ(load_settings().report_device_type, 513);
}

}  // namespace
}  // namespace quorv::test
