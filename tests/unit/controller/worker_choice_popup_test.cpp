// The worker popup of the events and reports pages left without Choose, in the real window against
// the real database worker: the choice, the box, the tables and settings.json stay as they were.
#include "worker_choice_window.h"

#include "settings/settings_store.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

// Jan Kowalski, Anna Maria Nowak-Łęcka and Piotr Źdźbło, each with a day of work in March 2025.
const std::string kWorkers =
    workers_with_a_day_each({{"Jan", "Kowalski"}, {"Anna Maria", "Nowak-Łęcka"}, {"Piotr", "Źdźbło"}});

QString caption_of(const QStringList& chosen) {
    if (chosen.size() == 1) return chosen.front() + " ▼";
    return QString("Wybrano %1 pracowników ▼").arg(chosen.size());
}

std::set<std::string> workers_of(const QStringList& chosen) {
    std::set<std::string> out;
    for (const QString& name : chosen) out.insert(name.toStdString());
    return out;
}

struct WorkerChoiceCancel : WorkerChoiceWindow {
    bool popup_open() {
        for (QObject* o : of_type("WorkerMultiSelectPopup"))
            if (o->property("opened").toBool()) return true;
        return false;
    }
};

// Jan ticked over the choice, a click beside the popup, then the popup left by Cancel or Escape.
TEST_F(WorkerChoiceCancel, CancelAndEscapeLeaveTheChoiceTheBoxTheTablesAndTheSavedIds) {
    start(kWorkers, 3);
    if (HasFatalFailure()) return;
    const struct {
        const ChoicePage* page;
        QStringList choice;  // chosen before with Choose, but at the fresh start
        bool fresh = false;
    } starts[] = {
        {&kEvents, {}, true},
        {&kReports, {"Piotr Źdźbło"}},
        {&kEvents, {"Piotr Źdźbło"}},
        {&kReports, {}},
        {&kReports, {"Piotr Źdźbło", "Anna Maria Nowak-Łęcka"}},
        {&kEvents, {"Anna Maria Nowak-Łęcka", "Piotr Źdźbło"}},
    };
    const struct {
        const char* how;
        std::function<void(WorkerChoiceCancel&, QObject* popup)> close;
    } closings[] = {
        {"Anuluj", [](WorkerChoiceCancel& t, QObject* popup) { t.click(popup->findChild<QQuickItem*>("cancel_button")); }},
        {"Escape", [](WorkerChoiceCancel& t, QObject*) { t.key(Qt::Key_Escape); }},
    };
    for (const auto& start : starts) {
        for (const auto& closing : closings) {
            const ChoicePage& page = *start.page;
            SCOPED_TRACE(std::string(page.nav) + ", " + std::to_string(start.choice.size()) + " chosen, " + closing.how);
            click(named(page.nav));
            const bool fresh_start = start.fresh && &closing == &closings[0];
            if (!fresh_start) {
                ASSERT_NO_FATAL_FAILURE(choose_in_popup(page.box, start.choice));
            }
            const QString caption = caption_of(start.choice);
            ASSERT_TRUE(shows(*this, page, caption, workers_of(start.choice))) << text_of(page.box).toStdString();
            const std::vector<std::int64_t> saved = load_settings().report_selected_worker_ids;
            ASSERT_EQ(saved.size(), static_cast<std::size_t>(start.choice.size()));

            QObject* popup = tick_in_popup(page.box, start.choice + QStringList{"Jan Kowalski"});
            ASSERT_NE(popup, nullptr);
            click_at(QPointF(5, driven_window()->height() - 5));
            EXPECT_TRUE(popup_open()) << "a click beside the popup leaves it open";
            EXPECT_EQ(text_of(page.box), caption) << "the ticks are not the choice yet";
            closing.close(*this, popup);
            ASSERT_TRUE(settings_wait([&] { return !popup_open(); }));

            EXPECT_EQ(text_of(page.box), caption);
            EXPECT_EQ((this->*page.shown_workers)(), workers_of(start.choice));
            EXPECT_EQ(load_settings().report_selected_worker_ids, saved);
            click(named(other_page(page).nav));
            EXPECT_TRUE(shows(*this, other_page(page), caption, workers_of(start.choice))) << "the other page alike";
            EXPECT_EQ(load_settings().report_selected_worker_ids, saved);
        }
    }
}

}  // namespace
}  // namespace quorv::test
