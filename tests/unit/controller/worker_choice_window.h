#pragma once

// The real window with the settings, report, event and worker handlers against the real database
// worker: the rig of the worker choice that the events and reports pages share. It chooses with the
// pages' worker popup and reads what the pages show.
#include "settings_window.h"

#include "contract/shared_globals.h"
#include "controller/event_handlers.h"
#include "controller/report_handlers.h"
#include "controller/settings_handlers.h"
#include "controller/worker_handlers.h"
#include "support/scripted_dialogs.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

// The seed of these workers (first and last name) in id order: the n-th has the tag "nnn" and a day
// of work on recorder "Hala", 08:00 to 16:00 on the (n + 2)-th of March 2025.
inline std::string workers_with_a_day_each(const std::vector<std::pair<std::string, std::string>>& workers) {
    std::string names, cards, events;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string day = "2025-03-0" + std::to_string(i + 3);
        const char* const comma = i ? ", " : " ";
        names.append(comma).append("('" + workers[i].first + "', '" + workers[i].second + "', '', '')");
        cards.append(comma).append("('" + std::string(3, id.front()) + "', " + id + ")");
        for (const auto& [hour, marker] : {std::pair{"08", "Start"}, std::pair{"16", "Stop"}})
            events.append(events.empty() ? " " : ", ")
                .append("(" + id + ", 1, '" + day + "T" + hour + ":00:00Z', 'RFID', '" + marker + "', 'USB')");
    }
    return std::string("INSERT INTO workers (first_name, last_name, position, department) VALUES")
        .append(names)
        .append(";INSERT INTO cards (token, worker_id) VALUES")
        .append(cards)
        .append(";INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2);")
        .append("INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES")
        .append(events)
        .append(";");
}

struct WorkerChoiceWindow : SettingsWindow {
    ScriptedDialogs::Installed dialogs;

    // Seeds quorv.db, shows the settings page with the range of March 2025 and waits for the
    // `workers` workers of the seed.
    void start(const std::string& seed_sql, qsizetype workers) {
        ASSERT_NO_FATAL_FAILURE(add_languages(R"({"language_name":"Xx"})"));
        SettingsWindow::start(seed_sql, [](const controller::HandlerContext& context) {
            controller::register_settings_handlers(context);
            controller::register_report_handlers(context);
            controller::register_event_handlers(context);
            controller::register_worker_handlers(context);
        });
        if (HasFatalFailure()) return;
        UiEvents& events = app->global<UiEvents>();
        events.set_start_date({1, 3, 2025});
        events.set_end_date({31, 3, 2025});
        ASSERT_TRUE(settings_wait([&] { return events.get_worker_names().size() == workers; }));
    }
    // Opens the page's worker popup and ticks exactly these workers in it; the open popup.
    QObject* tick_in_popup(const char* box, const QStringList& names) {
        click(named(box));
        QObject* popup = nullptr;
        EXPECT_TRUE(settings_wait([&] {
            for (QObject* o : of_type("WorkerMultiSelectPopup"))
                if (o->property("opened").toBool()) popup = o;
            return popup != nullptr;
        }));
        for (QObject* row : of_type("WorkerSelectRow"))
            if (names.contains(row->property("text").toString()) != row->property("checked").toBool())
                click(qobject_cast<QQuickItem*>(row));
        return popup;
    }
    // Ticks exactly these workers in the page's worker popup and confirms with Choose.
    void choose_in_popup(const char* box, const QStringList& names) {
        QObject* popup = tick_in_popup(box, names);
        ASSERT_NE(popup, nullptr);
        click(popup->findChild<QQuickItem*>("confirm_button"));
    }
    std::set<std::string> report_workers() {
        std::set<std::string> out;
        for (const auto& row : app->global<UiReports>().get_report_rows().rows()) out.insert(row.worker);
        return out;
    }
    std::set<std::string> event_workers() {
        std::set<std::string> out;
        for (const auto& row : app->global<UiEvents>().get_events().rows()) out.insert(row.worker);
        return out;
    }
};

// A page showing the choice: its navigation entry, its workers box and the workers of its table.
struct ChoicePage {
    const char* nav;
    const char* box;
    std::set<std::string> (WorkerChoiceWindow::*shown_workers)();
};
inline const ChoicePage kReports{"nav_reports", "workers_field", &WorkerChoiceWindow::report_workers};
inline const ChoicePage kEvents{"nav_events", "workers_box", &WorkerChoiceWindow::event_workers};

inline const ChoicePage& other_page(const ChoicePage& page) { return page.nav == kReports.nav ? kEvents : kReports; }

// Waits until the page shows the choice: the caption in its workers box and the workers in its table.
inline bool shows(WorkerChoiceWindow& t, const ChoicePage& page, const QString& caption,
                  const std::set<std::string>& workers) {
    return settings_wait([&] { return t.text_of(page.box) == caption && (t.*page.shown_workers)() == workers; });
}

}  // namespace quorv::test
