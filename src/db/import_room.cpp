#include "db/import_room.h"

#include "common/log.h"
#include "db/run_statement.h"
#include "db/schema.h"
#include "db/table_rebuild.h"
#include "platform/disk_room.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorv::db {
namespace {

namespace fs = std::filesystem;

// The steps of an import in their order; what a step writes stays on the disk until a later one.
enum Phase { rollback_mode, backup, private_copies, safety_copy, copy, after_copy, phases };

// Bytes one step adds to a disk (fewer when negative) from its phase until another.
struct Write {
    bool in_backups = false;
    std::int64_t bytes = 0;
    Phase from = rollback_mode;
    Phase until = after_copy;
};

// What SQLite, a journal and the file system add beyond the figures.
constexpr std::uint64_t kSlack = 64 * 1024;

// An event index takes about nine tenths of the table it indexes: its columns are most of a row.
constexpr double kIndexShareOfEvents = 0.9;

std::int64_t signed_bytes(std::uint64_t bytes) { return static_cast<std::int64_t>(bytes); }

std::vector<Write> writes_of(const ImportSizes& s, const ImportWay& way) {
    const std::int64_t to_import = signed_bytes(s.to_import);
    const std::int64_t live_file = signed_bytes(s.live_file);
    std::vector<Write> writes;
    // The -wal's pages go into the file before the -wal goes.
    if (s.live_wal > 0) writes.push_back({false, signed_bytes(s.live_wal), rollback_mode, rollback_mode});
    if (way.backup_first) writes.push_back({true, live_file, backup, after_copy});
    if (way.copies_safety_copy) writes.push_back({true, to_import, private_copies, after_copy});
    if (way.keeps_devices || way.finishes_cards_rebuild) writes.push_back({false, to_import, private_copies, copy});
    // The finish journals the copy's pages it changes, each once at most.
    if (way.finishes_cards_rebuild) writes.push_back({false, to_import, private_copies, private_copies});
    writes.push_back({true, live_file, safety_copy, after_copy});
    writes.push_back({true, -signed_bytes(s.old_safety_copy), copy, after_copy});
    // The copy keeps the live pages it replaces in its journal.
    const std::int64_t journal = std::min(live_file, to_import);
    writes.push_back({false, std::max<std::int64_t>(0, to_import - live_file) + journal, copy, copy});
    writes.push_back({false, to_import - live_file + signed_bytes(s.built_after_copy), after_copy, after_copy});
    return writes;
}

std::uint64_t at_least_none(std::int64_t bytes) { return bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0; }

bool has_index(Database& db, std::string_view name) {
    auto found = query_int64(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE",
                             name);
    return found && found->value_or(0) > 0;
}

std::uint64_t pragma_value(Database& db, const char* pragma) {
    auto value = query_int64(db, std::string("PRAGMA ") + pragma);
    return value && *value && **value > 0 ? static_cast<std::uint64_t>(**value) : 0;
}

// What the opening after the copy adds to the file to import: the event indexes it lacks, built
// anew, and its events copied into a new table when theirs is of an older form (which drops its
// indexes too).
std::uint64_t built_after_copy(Database& source) {
    const auto events_sql = stored_table_sql(source, "events");
    const bool rebuilt = !events_sql || normalise_schema_sql(*events_sql) !=
                                            normalise_schema_sql(find_canonical_table("events")->create_sql);
    const auto& indexes = event_indexes();
    int missing = 0;
    if (rebuilt || !has_index(source, indexes[0].name) || !has_index(source, indexes[1].name)) ++missing;
    if (rebuilt || !has_index(source, indexes[2].name)) ++missing;
    if (missing == 0 && !rebuilt) return 0;
    auto events = query_int64(source, "SELECT SUM(pgsize) FROM dbstat WHERE name = 'events'");
    const std::uint64_t events_bytes =
        events && *events ? static_cast<std::uint64_t>(std::max<std::int64_t>(0, **events))
                          : (pragma_value(source, "page_count") - pragma_value(source, "freelist_count")) *
                                pragma_value(source, "page_size");
    const auto indexes_bytes = static_cast<std::uint64_t>(missing * kIndexShareOfEvents * static_cast<double>(events_bytes));
    return std::max(rebuilt ? events_bytes : 0, indexes_bytes);
}

}  // namespace

RoomNeeded room_needed(const ImportSizes& sizes, const ImportWay& way) {
    std::array<std::int64_t, phases> backups{}, folder{};
    for (const Write& write : writes_of(sizes, way))
        for (int phase = write.from; phase <= write.until; ++phase)
            (write.in_backups ? backups : folder)[phase] += write.bytes;
    RoomNeeded needed;
    for (int phase = 0; phase < phases; ++phase) {
        if (way.same_disk) {
            needed.database_folder = std::max(needed.database_folder, at_least_none(backups[phase] + folder[phase]));
        } else {
            needed.backups = std::max(needed.backups, at_least_none(backups[phase]));
            needed.database_folder = std::max(needed.database_folder, at_least_none(folder[phase]));
        }
    }
    if (needed.backups > 0) needed.backups += kSlack;
    if (needed.database_folder > 0) needed.database_folder += kSlack;
    return needed;
}

ImportSizes import_sizes(const fs::path& live_file, Database& source, const fs::path& safety_copy) {
    ImportSizes sizes;
    const fs::path wal = live_file.string() + "-wal";
    sizes.live_wal = platform::file_size_or_none(wal);
    sizes.live_file = platform::file_size_or_none(live_file) + sizes.live_wal;
    sizes.old_safety_copy = platform::file_size_or_none(safety_copy);
    sizes.to_import = pragma_value(source, "page_count") * pragma_value(source, "page_size");
    sizes.built_after_copy = built_after_copy(source);
    return sizes;
}

std::optional<ImportFailure> import_room_short(const ImportSizes& sizes, ImportWay way, const fs::path& backups,
                                               const fs::path& database_folder) {
    const auto backups_room = platform::disk_room(backups);
    const auto folder_room = platform::disk_room(database_folder);
    if (!backups_room || !folder_room) {
        log::warn("Nie można ustalić wolnego miejsca na dysku przed importem bazy danych — pomijam sprawdzenie");
        return std::nullopt;
    }
    way.same_disk = backups_room->disk == folder_room->disk;
    const RoomNeeded needed = room_needed(sizes, way);
    const auto fits = [&](const RoomNeeded& need) {
        return need.backups <= backups_room->available && need.database_folder <= folder_room->available;
    };
    const auto short_of = [&](bool on_backups_disk) -> std::optional<ImportFailure> {
        const std::uint64_t need = on_backups_disk ? needed.backups : needed.database_folder;
        const platform::DiskRoom& room = on_backups_disk ? *backups_room : *folder_room;
        const fs::path& folder = on_backups_disk ? backups : database_folder;
        if (need <= room.available) return std::nullopt;
        ImportFailure failure{StoreFailure{false, "brak miejsca na dysku"}, ImportFailure::Step::no_room,
                              folder.string()};
        failure.room = {need, room.available, 0};
        if (way.keeps_devices) {
            ImportWay without = way;
            without.keeps_devices = false;
            const RoomNeeded less = room_needed(sizes, without);
            const std::uint64_t need_without = on_backups_disk ? less.backups : less.database_folder;
            // Told only where it is less and fits on both disks: the most may come after the copy,
            // once the private copy is gone.
            if (need_without < need && fits(less)) failure.room.without_kept_devices = need_without;
        }
        log::error("Odrzucono import: za mało miejsca na dysku w folderze " + folder.string() + " (potrzeba około " +
                   std::to_string(failure.room.needed_mb()) + " MB, wolne " +
                   std::to_string(failure.room.available_mb()) + " MB)");
        return failure;
    };
    if (auto failure = short_of(false)) return failure;
    return short_of(true);
}

}  // namespace quorv::db
