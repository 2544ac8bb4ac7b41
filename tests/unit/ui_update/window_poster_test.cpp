// The poster that hands the workers' closures to the UI thread.
#include "contract/app_window.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

namespace quorv {
namespace {

TEST(WindowPoster, RunsOnTheUiThreadWhileTheWindowLives) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    int ran = 0;
    const PostToUi post = ui_poster(*window);
    std::thread([&] { EXPECT_TRUE(post([&](AppWindow&) { ++ran; })); }).join();
    EXPECT_EQ(ran, 0) << "nothing runs before the UI thread takes it";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);

    post([&](AppWindow&) { ++ran; });
    window.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1) << "a closure for a window that is gone is dropped";
}

}  // namespace
}  // namespace quorv
