#include "db/table_rebuild.h"

#include "common/log.h"
#include "db/schema.h"

namespace quorv::db {
namespace {

// The name goes into the SQL as it is, since SQLite cannot bind a table name.
Result<std::int64_t> count_rows(Database& db, const std::string& table) {
    auto count = db.prepare("SELECT COUNT(*) FROM " + table);
    if (!count) return count.error();
    auto row = count->step();
    if (!row) return row.error();
    // COUNT(*) without GROUP BY gives exactly one row, so the step is checked for errors only.
    return count->int64(0);
}

// Inside an open transaction: renames the table away, creates it anew and copies the rows over.
// Returns how many rows the new table refused.
Result<std::int64_t> copy_into_new_table(Database& db, const std::string& table, const std::string& old_name,
                                         std::string_view create_sql, const std::string& columns) {
    // The rename frees the name for create_sql. OR IGNORE skips rows that break a UNIQUE, NOT NULL
    // or CHECK rule instead of failing the copy. Naming the columns on both sides makes their
    // order irrelevant, and new columns get their defaults.
    const std::string copy = "ALTER TABLE " + table + " RENAME TO " + old_name + ";\n" + std::string(create_sql) +
                             ";\nINSERT OR IGNORE INTO " + table + " (" + columns + ") SELECT " + columns +
                             " FROM " + old_name + ";";
    if (auto status = db.exec(copy); !status) return status.error();
    auto before = count_rows(db, old_name);
    if (!before) return before.error();
    auto after = count_rows(db, table);
    if (!after) return after.error();
    // With 100 old rows and 97 in the new table, 3 were refused.
    return *before - *after;
}

// The whole rebuild with foreign keys off. Writes the safety copy first when rows would be dropped.
Result<std::int64_t> rebuild_rows(Database& db, const std::string& table, std::string_view create_sql,
                                  const std::string& columns, SafetyCopy& safety_copy) {
    const std::string old_name = "_" + table + "_old";
    if (auto status = db.exec("PRAGMA foreign_keys = OFF;\nPRAGMA legacy_alter_table = ON;\nBEGIN;"); !status)
        return status.error();
    auto dropped = copy_into_new_table(db, table, old_name, create_sql, columns);
    // Returns with the transaction still open; rebuild_table rolls it back.
    if (!dropped) return dropped;
    if (*dropped > 0) {
        // The safety copy is shared by the tables of a run, so once it is written a later table
        // skips this detour.
        if (!safety_copy.written()) {
            // VACUUM INTO cannot run inside a transaction: undo, write the copy, then copy the rows again.
            if (auto status = db.exec("ROLLBACK;"); !status) return status.error();
            auto written = safety_copy.ensure(db);
            // No transaction is open here and the table is as it was, so giving up loses nothing.
            if (!written) return Error{"kopia zapasowa przed migracją nie powiodła się: " + written.error().message};
            if (auto status = db.exec("BEGIN;"); !status) return status.error();
            // Counts anew, because another connection could have written between the two
            // transactions.
            dropped = copy_into_new_table(db, table, old_name, create_sql, columns);
            if (!dropped) return dropped;
        }
        log::info("Kopia zapasowa przed migracją tabeli " + table + ": " + safety_copy.written()->string());
    }
    // The drop belongs to the same transaction as the copy, so either the new table replaces the
    // old one or nothing changes.
    if (auto status = db.exec("DROP TABLE " + old_name + ";\nCOMMIT;"); !status) return status.error();
    return dropped;
}

}  // namespace

std::optional<std::string> stored_table_sql(Database& db, std::string_view table) {
    auto select = db.prepare("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
    // A missing table and a failed query both give nullopt, so the caller cannot tell them apart.
    if (!select || !select->bind_text(1, table)) return std::nullopt;
    auto row = select->step();
    if (!row || !*row) return std::nullopt;
    return select->optional_text(0);
}

std::optional<std::set<std::string>> current_columns(Database& db, const std::string& table) {
    auto info = db.prepare("PRAGMA table_info('" + table + "')");
    if (!info) {
        log::error("Błąd przygotowania PRAGMA table_info dla " + table + ": " + info.error().message);
        return std::nullopt;
    }
    std::set<std::string> names;
    for (;;) {
        auto row = info->step();
        if (!row) {
            log::error("Błąd odczytu kolumn tabeli " + table + ": " + row.error().message);
            return std::nullopt;
        }
        // An unknown table gives no rows and thus an empty set; nullopt is kept for errors.
        if (!*row) return names;
        if (auto name = info->optional_text(1)) names.insert(name_as_compared(*name));
    }
}

void rebuild_table(Database& db, std::string_view table_name, std::string_view create_sql,
                   const std::vector<std::string_view>& expected_columns, SafetyCopy& safety_copy) {
    const std::string table(table_name);
    const auto stored = stored_table_sql(db, table);
    // A table that is not there is left alone, not created.
    if (!stored || normalise_schema_sql(*stored) == normalise_schema_sql(create_sql)) return;

    log::info("Migracja schematu tabeli " + table + " do postaci kanonicznej");
    const auto present = current_columns(db, table);
    if (!present) return;
    // With id, name and old present and id, name and phone expected, this becomes "id, name":
    // phone gets its default and the values of old are not carried over.
    std::string columns;
    for (const auto column : expected_columns) {
        // The present names were folded by name_as_compared, but the expected one is looked up as
        // written, so it must already have that form.
        if (!present->contains(std::string(column))) continue;
        if (!columns.empty()) columns += ", ";
        columns += column;
    }
    if (columns.empty()) {
        log::error("Brak wspólnych kolumn dla tabeli " + table + " — pomijam migrację");
        return;
    }

    const auto dropped = rebuild_rows(db, table, create_sql, columns, safety_copy);
    if (!dropped) {
        log::error("Błąd migracji schematu tabeli " + table + ": " + dropped.error().message);
        // Apart, so the pragmas are restored also when no transaction was left open.
        (void)db.exec("ROLLBACK;");
    }
    (void)db.exec("PRAGMA legacy_alter_table = OFF;\nPRAGMA foreign_keys = ON;");
    // Warns only once the rebuild is committed; after a failure nothing was dropped.
    if (dropped && *dropped > 0)
        log::warn("Migracja schematu tabeli " + table + ": pominięto " + std::to_string(*dropped) +
                  " wierszy niezgodnych z nowymi ograniczeniami");
}

void add_missing_columns(Database& db, SafetyCopy& safety_copy) {
    for (const char* name : {"workers", "cards", "devices", "events"}) {
        // The result is used unchecked, so each name listed above must be in the canonical schema.
        const TableSchema* table = find_canonical_table(name);
        rebuild_table(db, table->name, table->create_sql, table->columns, safety_copy);
    }
}

}  // namespace quorv::db
