#pragma once

// The real main window with the real database worker on a seeded quorv.db, the worker and tag
// handlers installed, driven under offscreen with clicks and keys: the rig of the views' tests.
#include "controller/handler_context.h"
#include "controller/tag_handlers.h"
#include "controller/worker_handlers.h"
#include "db/sqlite.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/temp_dir.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorv::test {

inline bool wait_until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

struct ViewsWindow : ::testing::Test, PageWindow {
    TempDir temp;
    LogCapture log;
    QQuickWindow* window = nullptr;
    controller::HandlerContext context;  // what the handlers were given
    std::function<PostToUi(PostToUi)> wrap_db_results;  // set before start(): what the worker posts goes through it
    UiTags& tags() { return app->global<UiTags>(); }

    void SetUp() override { std::filesystem::create_directories(temp / "Documents" / "Brannomark"); }

    std::filesystem::path db_file() const { return db::database_path(temp / "Documents"); }

    // Runs SQL on quorv.db beside the database worker, as another program would.
    void write_sql(const std::string& sql) { seed_database(temp / "Documents", sql); }

    // Starts the database worker on the database made by `seed_sql` and shows the window.
    void start(const std::string& seed_sql = {}) {
        if (!seed_sql.empty()) {
            ASSERT_NO_FATAL_FAILURE(write_sql(seed_sql));
        }
        ASSERT_NO_FATAL_FAILURE(load_window());
        start_db_worker(temp / "Documents", wrap_db_results);
        context.db = db;
        context.window = app.get();
        controller::register_worker_handlers(context);
        controller::register_tag_handlers(context);
        window = app->window();
        ASSERT_NO_FATAL_FAILURE(show_window());
    }
    void TearDown() override { close_window(); }

    // The stored tags as "token|worker's first name" (empty without a worker), by token; nothing
    // while the database worker holds the file.
    std::vector<std::string> stored_tags() {
        auto conn = db::Database::open(db_file());
        if (!conn.ok()) return {};
        std::vector<std::string> out;
        auto stmt = conn->prepare("SELECT cards.token || '|' || IFNULL(workers.first_name, '') FROM cards "
                                  "LEFT JOIN workers ON workers.id = cards.worker_id ORDER BY cards.token");
        if (!stmt.ok()) return {};
        while (true) {
            auto row = stmt->step();
            if (!row.ok() || !*row) break;
            out.push_back(stmt->text(0));
        }
        return out;
    }
    // The worker chooser of the open tag popup.
    QQuickItem* chooser() const { return part_of("worker_row", "chooser"); }
    // The text field of a form's row (its `edit`); null while the row is not shown.
    QQuickItem* row_field(const char* row) {
        QQuickItem* r = named(row);
        return r ? qvariant_cast<QQuickItem*>(r->property("edit")) : nullptr;
    }
    // The field's text typed over, key by key.
    void retype(QQuickItem* field, const QString& text) {
        click(field);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    // Column 0 of every row of `sql` over quorv.db (or over `file`), as text.
    std::vector<std::string> stored_column(const std::string& sql, const std::filesystem::path& file = {}) {
        auto conn = db::Database::open(file.empty() ? db_file() : file);
        if (!conn.ok()) return {"no database"};
        std::vector<std::string> out;
        auto statement = conn->prepare(sql);
        while (statement.ok()) {
            auto row = statement->step();
            if (!row.ok() || !*row) break;
            out.push_back(statement->text(0));
        }
        return out;
    }
    // The tags of UiTags.visible_tags as "tag|worker".
    std::vector<std::string> shown_tags() {
        std::vector<std::string> out;
        for (const auto& row : tags().get_visible_tags().rows()) out.push_back(row.tag + "|" + row.worker);
        return out;
    }
    // The title of the open popup on top with this title, or null.
    QQuickItem* popup_titled(const QString& title) {
        for (QObject* o : of_type("PopupTitle")) {
            auto* item = qobject_cast<QQuickItem*>(o);
            if (item->isVisible() && item->property("title").toString() == title) return item;
        }
        return nullptr;
    }
    // The open popups of a QML type.
    std::size_t open_popups(const char* type) {
        std::size_t n = 0;
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) ++n;
        return n;
    }
    // Opens the chooser and clicks the entry with this text.
    void choose(QQuickItem* chooser, const QString& text) {
        click(chooser);
        QQuickItem* entry = nullptr;
        wait_until([&] {
            for (QObject* o : all([](QObject* c) { return c->inherits("QQuickAbstractButton"); })) {
                auto* item = qobject_cast<QQuickItem*>(o);
                if (item->isVisible() && item->property("text").toString() == text) entry = item;
            }
            return entry != nullptr;
        });
        click(entry);
        wait_until([&] { return !chooser->property("popup").value<QObject*>()->property("visible").toBool(); });
    }

    // Opens the chooser, turns the wheel down over its list until the entry with this text is wholly
    // in view and clicks it: the pointer's one way to a late entry of a long list (out of view at first).
    void choose_by_wheel(QQuickItem* chooser, const QString& text) {
        click(chooser);
        auto* list = chooser->property("popup").value<QObject*>()->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(list, nullptr);
        auto entry = [&]() -> QQuickItem* {
            for (QObject* o : all([](QObject* c) { return c->inherits("QQuickAbstractButton"); })) {
                auto* item = qobject_cast<QQuickItem*>(o);
                if (list->isAncestorOf(item) && item->property("text").toString() == text) return item;
            }
            return nullptr;
        };
        ASSERT_TRUE(wait_until([&] { return list->isVisible(); }));
        ASSERT_FALSE(entry() && in_view(entry(), list)) << text.toStdString() << " is in view before the wheel turns";
        for (ulong ms = 1000; ms < 9000 && !(entry() && in_view(entry(), list)); ms += 100) wheel(list, ms, -1);
        ASSERT_TRUE(entry() && in_view(entry(), list)) << text.toStdString() << " never comes into view";
        click(entry());
        ASSERT_TRUE(wait_until([&] { return !list->isVisible(); }));
    }

    // Whether the table's row at `index` is built and lies wholly inside the table's visible part.
    bool row_in_view(QObject* table, int index) {
        lay_out();
        auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
        for (QQuickItem* row : qvariant_cast<QQuickItem*>(list->property("contentItem"))->childItems())
            if (row->property("index").toInt() == index && in_view(row, list)) return true;
        return false;
    }

    // The shown table cell with this text, once its row is built (a pooled row keeps its old texts).
    QQuickItem* tag_cell(const QString& text) {
        QQuickItem* cell = nullptr;
        wait_until([&] {
            for (QObject* o : of_type("TableRowCell")) {
                auto* item = qobject_cast<QQuickItem*>(o);
                if (item->isVisible() && item->property("text").toString() == text) cell = item;
            }
            return cell != nullptr;
        });
        return cell;
    }
};

}  // namespace quorv::test
