// The workers CSV file and the older Windows-1250 text file under bulk damage.
#include "common/utf8.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "db/workers_file/import.h"
#include "db/workers_file/legacy.h"
#include "db/workers_file/records.h"
#include "db/workers_file/text.h"
#include "mutator.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quorv::fuzz {
namespace {

// SQLite counts its memory under one lock by default, on which the readers' databases, one per thread,
// would queue. Set before SQLite starts, at the start of the program.
[[maybe_unused]] const int kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// Each call gives a separate database in memory with the full schema, so the tables hold only what
// one import puts in them.
db::Database empty_database() {
    auto db = db::Database::open_in_memory();
    EXPECT_TRUE(db.ok());
    for (const auto& sql : db::create_schema()) EXPECT_TRUE(db->exec(sql).ok());
    // Moved out of the result, since the caller takes over the connection.
    return std::move(db).value();
}

std::int64_t count(db::Database& db, const char* sql) {
    auto select = db.prepare(sql);
    EXPECT_TRUE(select.ok());
    auto row = select->step();
    // The step must succeed and also deliver a row, which a COUNT query does even for an empty
    // table.
    EXPECT_TRUE(row.ok() && *row);
    return select->int64(0);
}

TEST(WorkersFileMutation, CsvFileIsReadAndImportedIntoARealDatabase) {
    test::LogCapture quiet;
    const std::vector<std::string> samples{
        "id,firstName,lastName,position,department,rfidTags\n"
        "1,Jan,\"Nowak, Jr.\",Magazynier,Logistyka,0001234567-0007654321\n"
        "2,Żaneta,Wróblewska,Księgowa,\"Biuro \"\"Główne\"\"\",\n"
        "3,Ewa,Lis,,,00AB12CD34\r\n",
        "rfidTags,lastName,firstName,id\n00AB12CD35,Kos,Ola,17\n"};
    run_mutations("workers CSV", samples, 5001, [](const std::string& input) {
        // Parsed on its own first, so that the texts are checked even when the import then refuses
        // the file.
        const WorkerRows rows = parse_worker_rows(input);
        for (const auto& record : rows.records)
            for (const auto* text : {&record.first_name, &record.last_name, &record.position, &record.department})
                EXPECT_TRUE(is_valid_utf8(*text));
        // Made anew for each run: the reader is called from several threads at once, and the
        // counts below hold only if the tables start empty.
        db::Database db = empty_database();
        WorkersImportCounts counts;
        const Status imported = import_workers_csv(db, input, counts);
        // A refused file ends here with its message; the counts are compared only after a
        // successful import.
        if (!imported) return Outcome{false, imported.error().message};
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM workers"), counts.workers_added);
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM cards"), counts.tags_added);
        return Outcome{true, {}};
    });
}

// A hex escape takes in every hex digit after it, so the character that follows must not be 0-9 or
// a-f. Here u, n, i and the hyphen end the escapes.
TEST(WorkersFileMutation, OlderTextFileIsDecodedAndRead) {
    // "Łukasz", "Wiśniewski", "Żółć" in Windows-1250, and a UTF-8 file with its byte-order mark.
    const std::vector<std::string> samples{
        "imie,nazwisko,karta\n\xA3ukasz,Wi\x9Cniewski,0001234567\nAnna,\xAF\xF3\xB3\xE6-Kos,0007654321\n",
        "\xEF\xBB\xBFimie,nazwisko,karta\r\nJan,Nowak,00AB12CD34\r\n"};
    run_mutations("older workers text file", samples, 6001, [](const std::string& input) {
        const DecodedText text = decode_windows1250_text(input);
        EXPECT_TRUE(is_valid_utf8(text.utf8));
        // Reads the decoder's output and not the raw input, in the order a real file would pass
        // through both.
        const LegacyWorkers workers = parse_legacy_workers(text.utf8);
        for (const auto& record : workers.records) {
            EXPECT_TRUE(is_valid_utf8(record.first_name));
            EXPECT_TRUE(is_valid_utf8(record.last_name));
            EXPECT_TRUE(is_valid_utf8(record.tag));
        }
        // Neither step reports an error, so every input counts as a value, even one without
        // records.
        return Outcome{true, {}};
    });
}

}  // namespace
}  // namespace quorv::fuzz
