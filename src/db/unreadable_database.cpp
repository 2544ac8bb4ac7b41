/*
 * Turns a failure to open the database at start-up into an UnreadableDatabase record, and that
 * record into the Polish text of the error box. A describe function runs first and gathers the
 * facts, looking at the disk when the failure is a general one; unreadable_database_text then only
 * formats what the record holds. The optional fields and the held flag choose the wording, so
 * advice appears only if the describe function filled in its field.
 */
#include "db/unreadable_database.h"

#include "db/backup_files.h"
#include "db/sqlite.h"
#include "db/store_failure.h"
#include "platform/disk_room.h"

#include <algorithm>
#include <system_error>

namespace quorv::db {

namespace fs = std::filesystem;

namespace {

constexpr const char* kClosing = "\n\nAplikacja zostanie zamknięta.";
constexpr std::uint64_t kMiB = 1024 * 1024;
// Less room than this on the disk of the folder makes a failed read or write one for want of room:
// SQLite writes beside a file even to read it (the -shm of a file in WAL mode).
constexpr std::uint64_t kAlmostNoRoom = kMiB;

// The latest "*.db" in the folder but `skipped`.
std::optional<std::string> newest_backup_in(const fs::path& folder, const fs::path& skipped) {
    std::optional<std::string> newest;
    fs::file_time_type newest_time{};
    std::error_code error;
    // A folder that cannot be opened sets the error at once, so the loop is skipped and the result
    // is nullopt.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Paths are compared whole, so `skipped` has to be spelled as this folder plus a file
        // name. The extension match is case-sensitive: "a.DB" is passed over.
        if (!it->is_regular_file(error) || it->path().extension() != ".db" || it->path() == skipped) continue;
        const auto time = it->last_write_time(error);
        // Skips only this entry: the increment that follows sets the error anew, and the walk ends
        // early only if that step fails.
        if (error) continue;
        const std::string name = it->path().filename().string();
        // Directory order is unspecified, so equal times are settled by name: of "a.db" and "b.db"
        // written at the same moment, "b.db" wins in either order.
        if (!newest || time > newest_time || (time == newest_time && name > *newest)) {
            newest = name;
            newest_time = time;
        }
    }
    return newest;
}

// A full disk is taken at its word, but a disk error can have other causes, so it counts as want
// of room only when the free space confirms it. With 512 KiB available it does; with exactly 1
// MiB, or when the room cannot be learned, the result is nullopt and the general text is used.
std::optional<NoRoom> no_room_for(const fs::path& file, const Error& error) {
    const Fault fault = store_failure(error).fault;
    if (fault != Fault::DiskFull && fault != Fault::DiskError) return std::nullopt;
    const fs::path folder = file.parent_path();
    if (fault == Fault::DiskError) {
        const auto room = platform::disk_room(folder);
        if (!room || room->available >= kAlmostNoRoom) return std::nullopt;
    }
    // In WAL mode, committed pages may still sit in the -wal file, so its size is added to that of
    // the main file.
    return NoRoom{folder, platform::file_size_or_none(file) + platform::file_size_or_none(file.string() + "-wal")};
}

// Needs `no_room` to be set, as it is dereferenced unchecked; the caller tests it first.
std::string no_room_text(const UnreadableDatabase& failure) {
    const NoRoom& room = *failure.no_room;
    // Rounds up to whole MiB and shows at least 1: 1,500,000 bytes give 2, and 0 bytes give 1.
    const std::uint64_t mb = std::max<std::uint64_t>(1, (room.file_bytes + kMiB - 1) / kMiB);
    return "Nie udało się otworzyć ani odczytać bazy danych, bo na dysku zabrakło miejsca:\n" +
           failure.file.string() + "\n\nBłąd SQLite: " + failure.error + "\n\nFolder bazy danych:\n" +
           room.folder.string() +
           "\n\nZwolnij na dysku tego folderu co najmniej tyle miejsca, ile zajmuje plik bazy danych (około " +
           std::to_string(mb) + " MB), i uruchom aplikację ponownie." + kClosing;
}

// The failure in the words of its fault, where it is a known one.
std::string in_words(const Error& error) {
    switch (store_failure(error).fault) {
        case Fault::DiskFull: return "brak miejsca na dysku (" + error.message + ")";
        case Fault::ReadOnly: return "brak prawa zapisu (" + error.message + ")";
        case Fault::DiskError: return "błąd odczytu lub zapisu dysku (" + error.message + ")";
        case Fault::Other: break;
    }
    // Reached for Fault::Other alone: SQLite's message then stands by itself, not in brackets
    // after a Polish phrase.
    return error.message;
}

std::string unfinished_rebuild_text(const std::filesystem::path& file, const UnfinishedCardsRebuild& rebuild) {
    // Tested first because here it is not known whether a rebuild is pending, so the text may only
    // say that one might be needed.
    if (!rebuild.looked_up)
        return "Nie można otworzyć bazy danych przed sprawdzeniem, czy nie wymaga ona dokończenia naprawy, którą mogła "
               "przerwać starsza wersja programu (przebudowy tabeli znaczników RFID):\n" +
               file.string() + "\n\nNie udało się tego sprawdzić: " + in_words(rebuild.error) +
               ".\n\nBaza danych nie została zmieniona. Sprawdź, czy dysk z folderem bazy danych jest dostępny, i "
               "uruchom aplikację ponownie." +
               kClosing;
    std::string text = "Nie można otworzyć bazy danych przed dokończeniem jej naprawy, którą przerwała starsza wersja "
                       "programu (przebudowy tabeli znaczników RFID):\n" +
                       file.string() + "\n\n";
    // finish_cards_rebuild sets at most one of the two paths: `copy_folder` when the safety copy
    // failed, `unwritable_file` when the database refuses writes. With neither, the finish itself
    // failed, and the advice covers both disk room and folder rights.
    if (rebuild.copy_folder)
        text += "Przed tą naprawą program zapisuje kopię bazy danych w folderze:\n" + rebuild.copy_folder->string() +
                "\nNie udało się jej zapisać: " + in_words(rebuild.error) +
                ".\n\nBaza danych nie została zmieniona. Zwolnij miejsce na dysku albo nadaj prawo zapisu w tym "
                "folderze i uruchom aplikację ponownie.";
    else if (rebuild.unwritable_file)
        text += "Naprawa nie powiodła się: " + in_words(rebuild.error) +
                ".\n\nBaza danych nie została zmieniona. Nadaj prawo zapisu do pliku:\n" +
                rebuild.unwritable_file->string() + "\ni uruchom aplikację ponownie.";
    else
        text += "Naprawa nie powiodła się: " + in_words(rebuild.error) +
                ".\n\nBaza danych nie została zmieniona. Zwolnij miejsce na dysku albo nadaj prawo zapisu w folderze "
                "bazy danych i uruchom aplikację ponownie.";
    return text + kClosing;
}

}  // namespace

UnreadableDatabase describe_unreadable_database(const fs::path& file, const Error& error, const fs::path& documents) {
    const fs::path backups = backups_folder(documents);
    const fs::path safety_copy = import_safety_copy_path(documents);
    UnreadableDatabase failure{file, error.message, backups, newest_backup_in(backups, safety_copy)};
    std::error_code unknown;
    // The import's safety copy is named apart from the newest backup, since restoring it undoes
    // the last import. If the check fails, the field stays empty and the text leaves the file out.
    if (fs::is_regular_file(safety_copy, unknown)) failure.import_safety_copy = safety_copy.filename().string();
    failure.no_room = no_room_for(file, error);
    return failure;
}

// The backups path stays empty, as the text for a held file offers no copy; it does not show
// `error` either.
UnreadableDatabase describe_held_database(const fs::path& file, std::string error) {
    return UnreadableDatabase{file, std::move(error), {}, std::nullopt, true};
}

UnreadableDatabase describe_unfinished_rebuild(const fs::path& file, UnfinishedCardsRebuild rebuild) {
    // Sound, and finished at a start once the other program lets the file go.
    if (is_busy(rebuild.error)) return describe_held_database(file, rebuild.error.message);
    // The message is copied before the rebuild is moved into the record, so both `error` and the
    // rebuild keep it.
    std::string error = rebuild.error.message;
    return UnreadableDatabase{file, std::move(error), {}, std::nullopt, false, std::move(rebuild)};
}

// The order of the tests matters: the general text at the end points to the backups, which would
// be wrong advice for a pending rebuild, a held file or a full disk. A record with `no_room` set
// may also name a newest backup, but that is not shown.
std::string unreadable_database_text(const UnreadableDatabase& failure) {
    if (failure.unfinished_rebuild) return unfinished_rebuild_text(failure.file, *failure.unfinished_rebuild);
    if (failure.held)
        return "Baza danych jest używana przez inny program.\n" + failure.file.string() +
               "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie." + kClosing;
    if (failure.no_room) return no_room_text(failure);
    std::string text = "Nie udało się otworzyć ani odczytać bazy danych:\n" + failure.file.string() +
                       "\n\nBłąd SQLite: " + failure.error +
                       "\n\nAutomatyczne kopie zapasowe znajdują się w folderze Backups:\n" + failure.backups.string() + "\n";
    // The line break is added only when the safety copy's line follows, and the "no copy" sentence
    // appears only when neither file was found.
    if (failure.newest_backup)
        text += "Najnowsza kopia: " + *failure.newest_backup + (failure.import_safety_copy ? "\n" : "");
    else if (!failure.import_safety_copy)
        text += "W folderze nie ma jeszcze żadnej kopii.";
    if (failure.import_safety_copy)
        text += "Plik " + *failure.import_safety_copy +
                " to kopia danych sprzed ostatniego importu bazy danych: jej przywrócenie cofa ten import.";
    return text + kClosing;
}

}  // namespace quorv::db
