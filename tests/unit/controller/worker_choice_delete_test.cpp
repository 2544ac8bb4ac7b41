// A chosen worker deleted on the workers page, in the real window against the real database worker:
// the choice keeps the workers left, and both pages and settings.json agree on it.
#include "worker_choice_window.h"

#include "settings/settings_store.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

// Jan Kowalski (1), Anna Maria Nowak-Łęcka (2), Piotr Źdźbło (3) and Ewa Lis (4), each with a tag and
// a day of work in March 2025.
const std::string kWorkers =
    workers_with_a_day_each({{"Jan", "Kowalski"}, {"Anna Maria", "Nowak-Łęcka"}, {"Piotr", "Źdźbło"}, {"Ewa", "Lis"}});

struct WorkerChoiceDelete : WorkerChoiceWindow {
    std::vector<std::string> listed_workers() {
        std::vector<std::string> out;
        for (const auto& row : app->global<UiWorkers>().get_visible_workers().rows()) out.push_back(row.full_name);
        return out;
    }
    QQuickItem* shown_cell(const QString& text) {
        for (QObject* o : of_type("TableRowCell"))
            if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible() && o->property("text").toString() == text)
                return item;
        return nullptr;
    }
    // Deletes the worker on the workers page, confirming the question a worker with a tag gets.
    void delete_worker(const QString& name) {
        click(named("nav_workers"));
        QQuickItem* cell = nullptr;
        ASSERT_TRUE(settings_wait([&] { return (cell = shown_cell(name)) != nullptr; })) << name.toStdString();
        click(cell);
        click(named("delete_button"));
        ASSERT_TRUE(settings_wait([&] { return named("confirm_button") != nullptr; }));
        click(named("confirm_button"));
        ASSERT_TRUE(settings_wait([&] {
            const auto listed = listed_workers();
            return std::find(listed.begin(), listed.end(), name.toStdString()) == listed.end();
        }));
    }
};

TEST_F(WorkerChoiceDelete, DeletingAChosenWorkerKeepsTheOthersChosenOnBothPagesAndInTheSettings) {
    start(kWorkers, 4);
    if (HasFatalFailure()) return;
    const struct {
        const ChoicePage* page;  // where the choice is made
        QStringList chosen;
        QString deleted;
        QString caption;  // of the choice left
        std::set<std::string> report_rows, event_rows;
        std::vector<std::int64_t> saved;
    } cases[] = {
        {&kReports, {"Jan Kowalski", "Piotr Źdźbło"}, "Piotr Źdźbło", "Jan Kowalski ▼", {"Jan Kowalski"}, {"Jan Kowalski"}, {1}},
        {&kEvents, {"Jan Kowalski", "Ewa Lis"}, "Ewa Lis", "Jan Kowalski ▼", {"Jan Kowalski"}, {"Jan Kowalski"}, {1}},
        {&kEvents, {"Jan Kowalski"}, "Anna Maria Nowak-Łęcka", "Jan Kowalski ▼", {"Jan Kowalski"}, {"Jan Kowalski"}, {1}},
        // Nobody left: the events without a worker show, as with no choice made.
        {&kReports, {"Jan Kowalski"}, "Jan Kowalski", "Wybrano 0 pracowników ▼", {}, {"--"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page->nav) + ", " + c.deleted.toStdString() + " deleted");
        click(named(c.page->nav));
        ASSERT_NO_FATAL_FAILURE(choose_in_popup(c.page->box, c.chosen));
        ASSERT_EQ(load_settings().report_selected_worker_ids.size(), static_cast<std::size_t>(c.chosen.size()));

        ASSERT_NO_FATAL_FAILURE(delete_worker(c.deleted));
        EXPECT_TRUE(settings_wait([&] { return load_settings().report_selected_worker_ids == c.saved; }));
        for (const ChoicePage* page : {c.page, &other_page(*c.page)}) {
            click(named(page->nav));
            const auto& rows = page->nav == kReports.nav ? c.report_rows : c.event_rows;
            EXPECT_TRUE(shows(*this, *page, c.caption, rows))
                << page->nav << ": " << text_of(page->box).toStdString();
        }
        EXPECT_EQ(load_settings().report_selected_worker_ids, c.saved);
    }
}

}  // namespace
}  // namespace quorv::test
