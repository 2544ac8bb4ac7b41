// The database worker's answers to a tag's delete, applied to a real main window: the question
// whether to delete an assigned tag, and the refusal of one with events, open the tags view's
// popups while that view is shown; once the user has left it they are dropped, and the log says so.
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "support/log_capture.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorv {
namespace {

TEST(TagDeleteAnswers, OpenTheirPopupOnlyWhileTheTagsViewIsShown) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    UiDbSink sink(ui_poster(*window));
    auto& tags = window->global<UiTags>();
    test::LogCapture log;
    const struct {
        const char* what;
        std::function<bool()> answer;
        std::function<int()> tick;  // raised to open the popup
        std::string dropped;        // the log line once the view was left
    } answers[] = {
        {"the question", [&] { return sink.tag_delete_blocked("00000000A1"); },
         [&] { return tags.get_delete_confirm_tick(); },
         "[INFO] Pominięto usunięcie znacznika 00000000A1: widok opuszczono przed odpowiedzią bazy danych"},
        {"the refusal", [&] { return sink.tag_has_events("00000000C3"); }, [&] { return tags.get_delete_refused_tick(); },
         "[INFO] Pominięto odmowę usunięcia znacznika 00000000C3, który ma zdarzenia: widok opuszczono przed "
         "odpowiedzią bazy danych"},
    };
    for (const auto& a : answers) {
        for (const Page page : {Page::Tags, Page::Settings, Page::Workers}) {
            SCOPED_TRACE(std::string(a.what) + " on page " + std::to_string(static_cast<int>(page)));
            window->navigate(static_cast<int>(page));
            log.clear();
            const int before = a.tick();
            ASSERT_TRUE(a.answer());
            QCoreApplication::processEvents();
            const bool shown = page == Page::Tags;
            EXPECT_EQ(a.tick(), before + (shown ? 1 : 0));
            EXPECT_EQ(log.contains(a.dropped), !shown);
        }
    }
}

}  // namespace
}  // namespace quorv
