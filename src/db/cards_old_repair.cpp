#include "db/cards_old_repair.h"

#include "common/log.h"
#include "db/run_statement.h"
#include "db/sql_identifiers.h"

#include <vector>

namespace quorv::db {
namespace {

// A schema object whose definition names `_cards_old`, with the definition naming `cards` instead.
struct Repair {
    std::string type;
    std::string name;
    std::string sql;
};

// The objects to repair. The table `_cards_old` itself, its indexes and triggers, and any object
// of that name, are the old table's own and stay: rewritten they would be a second `cards`. A
// failing query finds none.
std::vector<Repair> dangling_references(Database& db) {
    std::vector<Repair> repairs;
    auto select = db.prepare(
        "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table','trigger','view','index') "
        "AND sql IS NOT NULL AND name <> '_cards_old' COLLATE NOCASE AND tbl_name <> '_cards_old' COLLATE NOCASE");
    if (!select) return repairs;
    for (auto row = select->step(); row && *row; row = select->step()) {
        const std::string sql = select->text(2);
        std::string repaired = rename_identifier(sql, "_cards_old", "cards");
        if (repaired != sql) repairs.push_back({select->text(0), select->text(1), std::move(repaired)});
    }
    return repairs;
}

// Writes the repaired definitions in one transaction, with foreign keys off.
Status rewrite(Database& db, const std::vector<Repair>& repairs) {
    if (auto status = db.exec("PRAGMA foreign_keys = OFF;\nBEGIN;"); !status) return status;
    for (const auto& repair : repairs) {
        auto updated = execute(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = ?2 AND name = ?3", repair.sql,
                               repair.type, repair.name);
        if (!updated) return updated.error();
    }
    return db.exec("COMMIT;\nPRAGMA foreign_keys = ON;");
}

}  // namespace

bool fix_cards_old_references(Database& db) {
    const std::vector<Repair> repairs = dangling_references(db);
    if (repairs.empty()) return false;
    log::info("Wykryto " + std::to_string(repairs.size()) +
              " obiektów schematu z wiszącym odwołaniem do _cards_old — naprawa");

    if (auto status = db.exec("PRAGMA writable_schema = 1"); !status) {
        log::error("Błąd włączenia writable_schema: " + status.error().message);
        return false;
    }
    bool rewritten = true;
    if (auto status = rewrite(db, repairs); !status) {
        log::error("Błąd naprawy odwołań _cards_old: " + status.error().message);
        (void)db.exec("ROLLBACK;");
        (void)db.exec("PRAGMA foreign_keys = ON;");
        rewritten = false;
    }
    if (auto status = db.exec("PRAGMA writable_schema = 0"); !status)
        log::error("Błąd wyłączenia writable_schema: " + status.error().message);
    return rewritten;
}

}  // namespace quorv::db
