#pragma once

// The views' rig on the events page with the real event handlers on a clock the test sets; their
// commands pass through a relay that counts the reloads.
#include "controller/event_handlers.h"
#include "support/db_caught_up.h"
#include "support/queued_work.h"
#include "views_window.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace quorv::test {

// Workers with and without tags, a tag without worker, recorders 512 and 513 (with aliases), USB,
// APP and DELETED events of both models, power-on and date events without tag, and events on
// 31-12-2024 and 02-01-2025.
inline const char* const kEventsSeed = R"(
INSERT INTO workers(first_name, last_name, position, department) VALUES
  ('Anna', 'Nowak', '', ''), ('Jan', 'Kowalski', '', ''), ('Ewa', 'Lis', '', '');
INSERT INTO cards(token, worker_id) VALUES ('00AA000001', 1), ('00BB000002', 2), ('00CC000003', NULL);
INSERT INTO devices(mac, alias, model_number, connection) VALUES
  ('AA:00:00:00:00:01', 'Hala', 512, 2), ('AA:00:00:00:00:02', 'Biuro', 513, 2);
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (1, 1, 1, 2, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB'),
  (2, 2, 2, 1, '2025-01-02T16:00:00Z', 'RFID', 'NA', 'USB'),
  (3, 2, 2, 1, '2024-12-31T09:00:00Z', 'RFID', 'NA', 'USB'),
  (4, 1, 1, 2, '2025-01-02T10:00:00Z', 'RFID', 'Break', 'DELETED'),
  (5, 1, 1, NULL, '2025-01-02T11:00:00Z', 'RFID', 'Start', 'APP'),
  (6, 2, 2, NULL, '2025-01-02T12:00:00Z', 'RFID', 'NA', 'APP'),
  (7, NULL, NULL, 2, '2025-01-02T07:00:00Z', 'PowerON', 'NA', 'USB'),
  (8, NULL, NULL, 1, '2025-01-02T07:01:00Z', 'Date', 'NA', 'USB'),
  (9, 3, NULL, 2, '2025-01-02T13:00:00Z', 'RFID', 'Start', 'USB');
)";

// The seed with 60 more of Anna's Starts on 01-01-2025, one a minute from 10:00: more rows than the
// table shows.
inline std::string seed_with_many_events() {
    std::string seed = kEventsSeed;
    for (int i = 0; i < 60; ++i)
        seed += "INSERT INTO events(card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES "
                "(1, 2, '2025-01-01T10:" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                ":00Z', 'RFID', 'Start', 'USB');";
    return seed;
}

struct EventsPageTest : ViewsWindow {
    db::DbSender relay_sender;
    std::thread relay;
    std::atomic<int> reloads{0};
    std::chrono::system_clock::time_point now = std::chrono::sys_days(std::chrono::year(2025) / 1 / 15);
    QQuickItem* page = nullptr;

    UiEvents& events() { return app->global<UiEvents>(); }

    // Seeds the database, starts the worker and the handlers, opens the events page and waits
    // for the rows of the range 31-12-2024 to 02-01-2025 with both workers chosen; the seed holds
    // `worker_count` workers.
    void start(const std::string& seed_sql = kEventsSeed, qsizetype worker_count = 3) {
        ViewsWindow::start(seed_sql);
        if (HasFatalFailure()) return;
        auto [to_relay, from_handlers] = make_channel<db::DbCommand>();
        relay_sender = to_relay;
        relay = std::thread([this, in = std::move(from_handlers)]() mutable {
            while (auto command = in.recv()) {
                if (std::holds_alternative<db::cmd::GenerateEventTable>(*command)) ++reloads;
                static_cast<void>(db.send(std::move(*command)));
            }
        });
        controller::HandlerContext through_relay = context;
        through_relay.db = relay_sender;
        through_relay.now = [this] { return now; };
        register_handlers(through_relay);
        app->global<UiUpdate>().set_channel_choice_enabled(true);
        events().set_start_date({31, 12, 2024});
        events().set_end_date({2, 1, 2025});
        events().set_device_type_filter(513);
        click(named("nav_events"));
        auto pages = items("EventsPage");
        ASSERT_EQ(pages.size(), 1u);
        page = pages.front();
        ASSERT_TRUE(wait_until([&] { return events().get_worker_names().size() == worker_count; }));
        choose_workers({"Anna Nowak", "Jan Kowalski"});
        ASSERT_TRUE(settled_after(2));  // the page's opening and the worker choice
    }
    // The handlers under test; the event dialogs' tests add theirs.
    virtual void register_handlers(const controller::HandlerContext& handlers) {
        controller::register_event_handlers(handlers);
    }
    void TearDown() override {
        if (relay.joinable()) {
            relay_sender.close();
            relay.join();
        }
        ViewsWindow::TearDown();
    }

    // The worker choice as the multi-select popup leaves it (flags over worker_names), then its reload.
    void choose_workers(const QStringList& names) {
        QList<int> flags;
        for (const QString& name : events().get_worker_names()) flags << (names.contains(name) ? 1 : 0);
        events().set_selected_workers(flags);
        events().set_selected_workers_count(static_cast<int>(names.size()));
        events().set_selected_workers_text(names.size() == 1 ? names.front() : QString());
        events().invoke_reload_events();
    }
    // Waits until the relay has passed `count` reloads in all and the rows have settled.
    bool settled_after(int count) { return wait_until([&] { return reloads >= count; }) && caught_up(); }
    // Proof that nothing more is on its way: the relay and the database worker have passed everything
    // sent so far, and what their answers made the window send, and the window shows the answers.
    bool caught_up() { return db_caught_up(*app, relay_sender); }

    std::vector<std::string> shown_ids() {
        std::vector<std::string> out;
        for (const auto& row : events().get_events().rows()) out.push_back(row.id);
        return out;
    }
    static bool wait_until(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
    // The visible items of a QML type.
    std::vector<QQuickItem*> items(const char* type) const {
        std::vector<QQuickItem*> out;
        for (QObject* o : of_type(type))
            if (auto* item = qobject_cast<QQuickItem*>(o); item && item->isVisible()) out.push_back(item);
        return out;
    }
    // The open popups of a QML type.
    std::vector<QObject*> popups(const char* type) const {
        return all([type](QObject* o) {
            return QString(o->metaObject()->className()).startsWith(type) && o->property("opened").toBool();
        });
    }
    // The cell texts of the shown row of that index.
    std::vector<QString> cells_of_row(int index) {
        for (QQuickItem* row : items("EventsTableRow")) {
            if (row->property("index").toInt() != index) continue;
            std::vector<std::pair<qreal, QString>> cells;
            for (QQuickItem* cell : row->childItems())
                if (QString(cell->metaObject()->className()).startsWith("TableRowCell"))
                    cells.push_back({cell->x(), cell->property("text").toString()});
            std::sort(cells.begin(), cells.end());
            std::vector<QString> out;
            for (auto& c : cells) out.push_back(c.second);
            return out;
        }
        return {};
    }
    int index_of_id(const std::string& id) {
        const auto& rows = events().get_events().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // Clicks the shown row of that event.
    void click_event(const std::string& id) {
        const int index = index_of_id(id);
        ASSERT_GE(index, 0) << id;
        for (QQuickItem* row : items("EventsTableRow"))
            if (row->property("index").toInt() == index) return click(row);
        FAIL() << "row of event " << id << " not shown";
    }
    // Opens a combo box with the pointer and picks its entry `index` with the keys.
    void choose(const char* combo_name, int index) {
        QQuickItem* combo = named(combo_name);
        ASSERT_NE(combo, nullptr) << combo_name;
        click(combo);
        auto* list_popup = combo->property("popup").value<QObject*>();
        ASSERT_TRUE(wait_until([&] { return list_popup->property("opened").toBool(); })) << combo_name;
        for (int i = 0; i < 40; ++i) key(Qt::Key_Up);
        for (int i = 0; i < 50 && combo->property("highlightedIndex").toInt() < index; ++i) key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_TRUE(wait_until([&] { return !list_popup->property("visible").toBool(); })) << combo_name;
    }
};

}  // namespace quorv::test
