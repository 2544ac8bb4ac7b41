/*
 * Runs the worker import and export against a live database and checks what they leave behind:
 * counts, log lines, stored rows and file bytes. Import takes CSV text and fills
 * WorkersImportCounts, which workers_import_outcome then turns into the kind of message and its
 * figures. The export test closes the circle by importing the file it has just written. Stored
 * rows are compared as one flat string built by query_rows.
 */
#include "db/workers_file/export.h"
#include "db/workers_file/import.h"
#include "support/log_capture.h"
#include "unit/db/live_database.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Joins columns with commas and ends each row with a semicolon, so a single count reads "3;" and
// no rows read "". Values are not escaped: "Nowak, Jr." looks like two columns in the expected
// strings. A failed prepare is recorded without stopping the test, and the loop is then skipped.
std::string query_rows(db::Database& db, const char* sql) {
    std::string out;
    auto query = db.prepare(sql);
    EXPECT_TRUE(query.ok()) << sql;
    while (query && query->step().value()) {
        for (int c = 0; c < query->column_count(); ++c) {
            if (c > 0) out += ',';
            out += query->text(c);
        }
        out += ';';
    }
    return out;
}

// The LEFT JOIN keeps workers without a card, and IFNULL turns their missing token list into an
// empty last column.
constexpr const char* kWorkersWithTags =
    "SELECT w.first_name, w.last_name, w.position, w.department, IFNULL(GROUP_CONCAT(c.token, ' '), '') "
    "FROM workers w LEFT JOIN cards c ON c.worker_id = w.id GROUP BY w.id ORDER BY w.id";

TEST(WorkersCsvImport, CountsRowsTagsAndBadRowsAndASecondImportAddsNothing) {
    test::LiveDatabase live;
    // The card names worker 1, which relies on Ola being the first row inserted into the table.
    // Her card is the one Ewa's row claims below.
    ASSERT_TRUE(live.db
                    .exec("INSERT INTO workers (first_name, last_name, position, department) "
                          "VALUES ('Ola', 'Kos', '', '');"
                          "INSERT INTO cards (token, worker_id) VALUES ('0000000333', 1)")
                    .ok());
    const std::string csv =
        "id,firstName,lastName,position,department,rfidTags\n"
        "1,Jan,\"Nowak, Jr.\",Magazynier,Logistyka,0000000111-0000000222\n"
        "x,Bad,Id,,,\n"
        "3,Ewa,Lis,,,0000000333\n";

    test::LogCapture log;
    WorkersImportCounts first;
    const Status imported = import_workers_csv(live.db, csv, first);
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    // Three data rows went in, but the one with id "x" is not counted as read. Tags are counted
    // from the two good rows: 2 + 1 = 3.
    EXPECT_EQ(first.workers_read, 2);
    EXPECT_EQ(first.workers_added, 2);
    EXPECT_EQ(first.tags_read, 3);
    EXPECT_EQ(first.tags_added, 2);  // 0000000333 existed and moved to Ewa
    EXPECT_TRUE(first.format_error);
    EXPECT_EQ(log.count("[ERROR] Błąd parsowania rekordu CSV: "), 1u);
    EXPECT_TRUE(log.contains("[INFO] Parsed 2 workers from CSV file"));
    EXPECT_TRUE(log.contains("[INFO] Added worker: Jan Nowak, Jr."));
    // Jan has id 1 in the file but is stored as 2, since Ola already holds 1: the file's ids do
    // not become database ids.
    EXPECT_TRUE(log.contains("[INFO] Adding tag: 0000000111 for worker ID: 2"));
    EXPECT_EQ(query_rows(live.db, kWorkersWithTags),
              "Ola,Kos,,,;Jan,Nowak, Jr.,Magazynier,Logistyka,0000000111 0000000222;Ewa,Lis,,,0000000333;");

    // Skipped figures are read minus added: 2 - 2 = 0 workers and 3 - 2 = 1 tag. The moved tag
    // therefore counts as skipped. The format error only adds the warning text, because some rows
    // were read.
    const WorkersImportOutcome outcome = workers_import_outcome(first);
    EXPECT_EQ(outcome.kind, WorkersImportOutcome::Kind::Summary);
    EXPECT_EQ(outcome.summary,
              (WorkersImportSummary{"Ostrzeżenie: część rekordów miała nieprawidłowy format i została pominięta.", 2, 2,
                                    2, 0, 3, 1}));

    // With the same text again, nothing is added, so all 2 workers and 3 tags read count as
    // skipped. The card table stays at three rows because the moved tag changed its owner and
    // gained no second row.
    WorkersImportCounts second;
    ASSERT_TRUE(import_workers_csv(live.db, csv, second).ok());
    EXPECT_EQ(second.workers_added, 0);
    EXPECT_EQ(second.tags_added, 0);
    EXPECT_EQ(workers_import_outcome(second).summary.workers_skipped, 2);
    EXPECT_EQ(workers_import_outcome(second).summary.tags_skipped, 3);
    EXPECT_EQ(query_rows(live.db, "SELECT COUNT(*) FROM workers"), "3;");
    EXPECT_EQ(query_rows(live.db, "SELECT COUNT(*) FROM cards"), "3;");
}

TEST(WorkersCsvImport, OutcomeShowsFormatErrorOnlyWhenNothingWasRead) {
    // With no workers read, the error flag alone decides between FormatError and Nothing.
    EXPECT_EQ(workers_import_outcome({0, 0, 0, 0, true}).kind, WorkersImportOutcome::Kind::FormatError);
    EXPECT_EQ(workers_import_outcome({0, 0, 0, 0, false}).kind, WorkersImportOutcome::Kind::Nothing);
    // Three read and one added give two skipped; without a format error the warning text is empty.
    const auto clean = workers_import_outcome({3, 1, 0, 0, false});
    EXPECT_EQ(clean.kind, WorkersImportOutcome::Kind::Summary);
    EXPECT_EQ(clean.summary, (WorkersImportSummary{"", 1, 0, 3, 2, 0, 0}));
}

TEST(WorkersCsvExport, WritesTheFileThatImportsBackToTheSameWorkers) {
    test::LiveDatabase live;
    const fs::path file = live.dir / "employees.csv";
    // The data needs quoting for a comma and for quotes, has an empty field in each row, and holds
    // a tag that contains the tag separator.
    const std::vector<Worker> workers = {
        {4, "Jan", "Nowak, Jr.", "Magazynier", "", {"0000000001", "12-34", "0000000002"}},
        {9, "Ewa \"E\"", "Lis", "", "Biuro", {}},
    };
    test::LogCapture log;
    ASSERT_FALSE(export_workers(workers, file, {}).failure);
    EXPECT_EQ(test::file_bytes(file),
              "id,firstName,lastName,position,department,rfidTags\n"
              "4,Jan,\"Nowak, Jr.\",Magazynier,,0000000001-0000000002\n"
              "9,\"Ewa \"\"E\"\"\",Lis,,Biuro,\n");
    EXPECT_TRUE(log.contains("[INFO] Exporting 2 workers to " + file.string()));
    EXPECT_TRUE(log.contains("[INFO] Exporting worker: " + to_text(workers[0])));
    // The tag "12-34" is left out and logged, while the worker's other two tags are still written.
    EXPECT_TRUE(log.contains("[ERROR] Błąd serializacji pracownika do CSV: numer karty \"12-34\""));

    WorkersImportCounts counts;
    ASSERT_TRUE(import_workers_csv(live.db, test::file_bytes(file), counts).ok());
    EXPECT_EQ(query_rows(live.db, kWorkersWithTags), "Jan,Nowak, Jr.,Magazynier,,0000000001 0000000002;Ewa \"E\",Lis,,Biuro,;");

    // Exporting no workers over an existing file empties it: not even the header is written.
    ASSERT_FALSE(export_workers({}, file, {}).failure);
    EXPECT_EQ(test::file_bytes(file), "");
    // The parent folder does not exist, so the file cannot be created. The same system message
    // must appear both in the failure and in the command's ending.
    const auto not_created = export_workers(workers, live.dir / "missing" / "x.csv", {});
    EXPECT_EQ(not_created.failure,
              (platform::FileFailure{platform::FileFailureKind::FolderNotWritable, "No such file or directory"}));
    ASSERT_FALSE(not_created.ended);
    EXPECT_EQ(not_created.ended.error().message, "No such file or directory") << "the command ends with the error";
}

}  // namespace
}  // namespace quorv
