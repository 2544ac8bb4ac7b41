// What a user sees first of the events, reports and tags tables, in the real window in both
// colour schemes: the header cells, the striped, current and hovered rows and their texts.
#include "contract/shared_globals.h"
#include "support/page_window.h"

#include <QColor>
#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// QString. A failed comparison then prints readable text, also for the QStrings inside a vector.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorv::test {
namespace {

class TableColours : public ::testing::Test, public PageWindow {
protected:
    void TearDown() override { close_window(); }

    // Handling one event can post others, such as the layout and binding work after a model
    // change, hence several rounds. Deferred deletes are sent by hand because processEvents()
    // alone leaves deleteLater() objects waiting while no event loop runs.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // HexArgb gives "#aarrggbb" in lower case, so the opacity is compared too: a row without a
    // fill reads "#00000000".
    static QString colour(const QQuickItem* item) {
        return item->property("color").value<QColor>().name(QColor::HexArgb);
    }
    // The visible rows of the table of that type, by model index.
    std::vector<QQuickItem*> rows_of(const QQuickItem* table, const char* row_type) const {
        // Each row goes into the slot of its model index, since the order of the found objects
        // need not be the order on screen. A slot stays null when no visible row of this table has
        // that index.
        std::vector<QQuickItem*> rows(4, nullptr);
        for (QObject* o : of_type(row_type)) {
            auto* row = qobject_cast<QQuickItem*>(o);
            const int index = row->property("index").toInt();
            if (row->isVisible() && index >= 0 && index < 4 && table->isAncestorOf(row)) rows[static_cast<std::size_t>(index)] = row;
        }
        return rows;
    }
    // The text element of the row's first cell, and of a header cell.
    static QQuickItem* first_cell_text(QQuickItem* row) {
        // QML may add a generated suffix to a type's class name, so only its beginning is
        // compared. The result is null for a row without such a cell.
        for (QQuickItem* child : row->childItems())
            if (QString(child->metaObject()->className()).startsWith("TableRowCell")) return child->childItems().front();
        return nullptr;
    }
};

TEST_F(TableColours, HeadersStripesCurrentAndHoveredRowsInBothSchemes) {
    struct Scheme {
        const char* name;
        const char* header;       // header fill, row hover
        const char* header_text;
        const char* stripe;       // the even rows: the header colour at half opacity
        const char* current;      // the accent colour
        const char* text;
        const char* current_text;
    };
    struct Table {
        Page page;
        const char* type;
        const char* row_type;
        int columns;
        // The globals come in as an argument because each scheme loads its own window.
        std::function<void(const SharedGlobals&)> fill;  // four rows
    };
    const Scheme schemes[] = {
        {"dark", "#ff292828", "#ff9e9e9e", "#7f292828", "#ff60cdff", "#ffe8e8e8", "#ff000000"},
        {"light", "#ff7c7b71", "#ff000000", "#7f7c7b71", "#ff005fb8", "#ff000000", "#ffffffff"},
    };
    const Table tables[] = {
        {Page::Events, "EventsTable", "EventsTableRow", 6, [](const SharedGlobals& g) {
             std::vector<UiEventRow> rows(4);
             for (std::size_t i = 0; i < rows.size(); ++i) rows[i].id = std::to_string(i + 1);
             g.get<UiEvents>().set_events(rows);
         }},
        {Page::Reports, "ReportsTable", "ReportsTableRow", 6, [](const SharedGlobals& g) {
             std::vector<UiReportRow> rows(4);
             for (std::size_t i = 0; i < rows.size(); ++i) rows[i].worker = "Pracownik " + std::to_string(i);
             g.get<UiReports>().set_report_rows(rows);
         }},
        {Page::Tags, "TagsTable", "TagsTableRow", 2, [](const SharedGlobals& g) {
             std::vector<UiTagRow> rows(4);
             for (std::size_t i = 0; i < rows.size(); ++i) rows[i].tag = "000000000" + std::to_string(i);
             g.get<UiTags>().set_visible_tags(rows);
         }},
    };
    for (const Scheme& s : schemes) {
        close_window();
        // A fatal failure inside a helper only returns from that helper; this wrapper ends the
        // test too, before a missing window is used.
        ASSERT_NO_FATAL_FAILURE(load_window(s.name));
        ASSERT_NO_FATAL_FAILURE(show_window());
        for (const Table& t : tables) {
            const std::string where = std::string(s.name) + " " + t.type;
            t.fill(app->globals());
            app->navigate(static_cast<int>(t.page));
            settle();
            auto* table = qobject_cast<QQuickItem*>(of_type(t.type).front());
            int headers = 0;
            for (QObject* o : of_type("TableHeaderCell")) {
                auto* cell = qobject_cast<QQuickItem*>(o);
                // The search by type is wider than one table, so cells outside this one are left
                // out.
                if (!table->isAncestorOf(cell)) continue;
                ++headers;
                EXPECT_EQ(colour(cell->childItems().at(0)), s.header) << where;
                EXPECT_EQ(colour(cell->childItems().at(1)), s.header_text) << where;
            }
            // Without the count, a table whose header cells were not found would pass the loop
            // above unchecked.
            EXPECT_EQ(headers, t.columns) << where;

            auto rows = rows_of(table, t.row_type);
            ASSERT_TRUE(rows[2]) << where;
            click(rows[2]);
            // The pointer still rests on row 2 after the click. It moves to the window's corner so
            // that no hover colour mixes into the fills read next.
            QTest::mouseMove(app->window(), QPoint(5, 5));
            settle();
            const std::vector<QString> fills{colour(rows[0]), colour(rows[1]), colour(rows[2]), colour(rows[3])};
            // Rows 0 and 2 are even, but row 2 is current and the accent colour replaces its
            // stripe; the odd rows 1 and 3 have no fill.
            EXPECT_EQ(fills, (std::vector<QString>{s.stripe, "#00000000", s.current, "#00000000"})) << where;
            EXPECT_EQ(colour(first_cell_text(rows[0])), s.text) << where;
            EXPECT_EQ(colour(first_cell_text(rows[2])), s.current_text) << where;

            // Row 3 is odd and not current, so the header colour it takes at full opacity can come
            // only from the hover.
            QTest::mouseMove(app->window(), centre_in_scene(rows[3]).toPoint());
            settle();
            EXPECT_EQ(colour(rows[3]), s.header) << where << ": a hovered row";
            QTest::mouseMove(app->window(), centre_in_scene(rows[2]).toPoint());
            settle();
            EXPECT_EQ(colour(rows[2]), s.current) << where << ": the current row stays the accent colour";
        }
    }
}

}  // namespace
}  // namespace quorv::test
