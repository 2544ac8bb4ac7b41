#include "db/unreadable_database.h"

#include "db/backup_files.h"
#include "db/store_failure.h"

#include <system_error>

namespace quorv::db {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> newest_backup_in(const fs::path& folder) {
    std::optional<std::string> newest;
    fs::file_time_type newest_time{};
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".db") continue;
        const auto time = it->last_write_time(error);
        if (error) continue;
        const std::string name = it->path().filename().string();
        if (!newest || time > newest_time || (time == newest_time && name > *newest)) {
            newest = name;
            newest_time = time;
        }
    }
    return newest;
}

// The failure in the words of its fault, where it is a known one.
std::string in_words(const Error& error) {
    switch (store_failure(error).fault) {
        case Fault::DiskFull: return "brak miejsca na dysku (" + error.message + ")";
        case Fault::ReadOnly: return "brak prawa zapisu (" + error.message + ")";
        case Fault::DiskError: return "błąd odczytu lub zapisu dysku (" + error.message + ")";
        case Fault::Other: break;
    }
    return error.message;
}

std::string unfinished_rebuild_text(const std::filesystem::path& file, const UnfinishedCardsRebuild& rebuild) {
    std::string text = "Nie można otworzyć bazy danych przed dokończeniem jej naprawy, którą przerwała starsza wersja "
                       "programu (przebudowy tabeli znaczników RFID):\n" +
                       file.string() + "\n\n";
    if (rebuild.copy_folder)
        text += "Przed tą naprawą program zapisuje kopię bazy danych w folderze:\n" + rebuild.copy_folder->string() +
                "\nNie udało się jej zapisać: " + in_words(rebuild.error) +
                ".\n\nBaza danych nie została zmieniona. Zwolnij miejsce na dysku albo nadaj prawo zapisu w tym "
                "folderze i uruchom aplikację ponownie.";
    else
        text += "Naprawa nie powiodła się: " + in_words(rebuild.error) +
                ".\n\nBaza danych nie została zmieniona. Zwolnij miejsce na dysku albo nadaj prawo zapisu w folderze "
                "bazy danych i uruchom aplikację ponownie.";
    return text + "\n\nAplikacja zostanie zamknięta.";
}

}  // namespace

UnreadableDatabase describe_unreadable_database(const fs::path& file, std::string error, const fs::path& documents) {
    const fs::path backups = backups_folder(documents);
    return UnreadableDatabase{file, std::move(error), backups, newest_backup_in(backups)};
}

UnreadableDatabase describe_held_database(const fs::path& file, std::string error) {
    return UnreadableDatabase{file, std::move(error), {}, std::nullopt, true};
}

UnreadableDatabase describe_unfinished_rebuild(const fs::path& file, UnfinishedCardsRebuild rebuild) {
    std::string error = rebuild.error.message;
    return UnreadableDatabase{file, std::move(error), {}, std::nullopt, false, std::move(rebuild)};
}

std::string unreadable_database_text(const UnreadableDatabase& failure) {
    if (failure.unfinished_rebuild) return unfinished_rebuild_text(failure.file, *failure.unfinished_rebuild);
    if (failure.held)
        return "Baza danych jest używana przez inny program.\n" + failure.file.string() +
               "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie."
               "\n\nAplikacja zostanie zamknięta.";
    std::string text = "Nie udało się otworzyć ani odczytać bazy danych:\n" + failure.file.string() +
                       "\n\nBłąd SQLite: " + failure.error +
                       "\n\nAutomatyczne kopie zapasowe znajdują się w folderze Backups:\n" + failure.backups.string() + "\n";
    if (failure.newest_backup)
        text += "Najnowsza kopia: " + *failure.newest_backup;
    else
        text += "W folderze nie ma jeszcze żadnej kopii.";
    text += "\n\nAplikacja zostanie zamknięta.";
    return text;
}

}  // namespace quorv::db
