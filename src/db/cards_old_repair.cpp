#include "db/cards_old_repair.h"

#include "common/log.h"

namespace quorv::db {
namespace {

std::int64_t count_dangling_objects(Database& db) {
    auto count = db.prepare(
        "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table','trigger','view','index') "
        "AND sql LIKE '%_cards_old%'");
    if (!count) return 0;
    auto row = count->step();
    return row && *row ? count->int64(0) : 0;
}

}  // namespace

bool fix_cards_old_references(Database& db) {
    const std::int64_t dangling = count_dangling_objects(db);
    if (dangling == 0) return false;
    log::info("Wykryto " + std::to_string(dangling) +
              " obiektów schematu z wiszącym odwołaniem do _cards_old — naprawa");

    if (auto status = db.exec("PRAGMA writable_schema = 1"); !status) {
        log::error("Błąd włączenia writable_schema: " + status.error().message);
        return false;
    }
    bool rewritten = true;
    if (auto status = db.exec("PRAGMA foreign_keys = OFF;\n"
                              "BEGIN;\n"
                              "UPDATE sqlite_master SET sql = replace(sql, '_cards_old', 'cards') "
                              "WHERE sql LIKE '%_cards_old%';\n"
                              "COMMIT;\n"
                              "PRAGMA foreign_keys = ON;");
        !status) {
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
