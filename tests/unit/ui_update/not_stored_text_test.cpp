#include "contract/shared_globals.h"
#include "ui_update/not_stored_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <string>
#include <vector>

namespace quorv {
namespace {

struct NotStoredText : ::testing::Test {
    SharedGlobals globals;
    const UiTexts& texts = globals.get<UiTexts>();

    // A failed import and its text.
    struct ImportCase {
        db::ImportFailure failure;
        QString told;
    };
    // Each case's failure told, before the program closes or not.
    void expect_told(const std::vector<ImportCase>& cases, bool closing) const {
        for (const ImportCase& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.failure.failed));
            SCOPED_TRACE(c.failure.reason.busy ? "held" : "error");
            EXPECT_EQ(import_failure_text(texts, c.failure, closing), c.told);
        }
    }
    const db::StoreFailure held{true, "database is locked"};
    const db::StoreFailure error{false, "disk I/O error"};
};

// The program's own refusals are told in its words, never in the English of the log; the
// database's own message follows the program's sentence.
TEST_F(NotStoredText, EachReasonIsToldInThePolishOfItsKind) {
    using R = db::Refusal;
    struct Case {
        db::StoreFailure failure;
        QString told;
    };
    const std::vector<Case> cases{
        {{true, "database is locked"}, "Baza danych jest używana przez inny program. Spróbuj ponownie."},
        {{false, "Last name cannot be empty", R::EmptyLastName}, "Nazwisko pracownika nie może być puste."},
        {{false, "Worker not found", R::WorkerNotFound},
         "Tego pracownika nie ma już w bazie danych; został usunięty w innym programie."},
        {{false, "disk I/O error"}, "Baza danych zgłosiła błąd: disk I/O error"},
        {db::store_failure(R::WorkerNotFound),
         "Tego pracownika nie ma już w bazie danych; został usunięty w innym programie."},
        {db::store_failure(R::WorkerChanged),
         "Dane tego pracownika zostały w międzyczasie zmienione w innym programie. Otwórz edycję ponownie, aby "
         "zobaczyć aktualne dane."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.message);
        EXPECT_EQ(store_failure_text(texts, c.failure), c.told);
    }
}

const QString kReadOnly =
    "Nie można zapisać zmian: plik bazy danych jest tylko do odczytu (brak prawa zapisu). Baza danych zgłosiła "
    "błąd: ";

// SQLite's refusals the user can act on are told in Polish by their result code (primary or
// extended), SQLite's message after the words; the others by the message alone.
TEST_F(NotStoredText, SQLitesKnownRefusalsAreToldInPolishBeforeItsMessage) {
    struct Case {
        int code;
        const char* message;
        QString words;  // before the message
    };
    const QString disk_full = "Nie można zapisać zmian: brak miejsca na dysku. Baza danych zgłosiła błąd: ";
    const QString disk_error =
        "Nie można zapisać zmian: błąd odczytu lub zapisu pliku bazy danych (dysk lub udział sieciowy). Baza danych "
        "zgłosiła błąd: ";
    const QString other = "Baza danych zgłosiła błąd: ";
    const std::vector<Case> cases{
        {SQLITE_READONLY, "attempt to write a readonly database", kReadOnly},
        {SQLITE_READONLY_DIRECTORY, "attempt to write a readonly database", kReadOnly},  // no right to the folder
        {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", kReadOnly},
        {SQLITE_CANTOPEN, "unable to open database file", kReadOnly},  // the journal refused in its folder
        {SQLITE_PERM, "access permission denied", kReadOnly},
        {SQLITE_FULL, "database or disk is full", disk_full},
        {SQLITE_IOERR, "disk I/O error", disk_error},
        {SQLITE_IOERR_WRITE, "disk I/O error", disk_error},
        {SQLITE_IOERR_FSYNC, "disk I/O error", disk_error},
        {SQLITE_IOERR_NOMEM, "out of memory", other},
        {SQLITE_CANTOPEN_ISDIR, "unable to open database file", other},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: workers.first_name", other},
        {SQLITE_CORRUPT, "database disk image is malformed", other},
        {0, "transaction already finished", other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(store_failure_text(texts, db::store_failure(Error{c.message, 0, c.code})), c.words + c.message);
    }
    EXPECT_EQ(store_failure_text(texts, db::store_failure(Error{"database is locked", 0, SQLITE_BUSY_SNAPSHOT})),
              "Baza danych jest używana przez inny program. Spróbuj ponownie.");
}

// A recorder's report the held file refused is written once the file is free: the user is not
// asked to try again; any other refusal is told as a change's.
TEST_F(NotStoredText, ARecordersReportRefusedByTheHeldFileIsToldAsStoredLater) {
    EXPECT_EQ(recorder_failure_text(texts, {true, "database is locked"}),
              "Baza danych jest używana przez inny program. Urządzenie zostanie zapisane, gdy baza danych będzie "
              "wolna.");
    const db::StoreFailure full = db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL});
    EXPECT_EQ(recorder_failure_text(texts, full), store_failure_text(texts, full));
}

// An import the database refused is told as a change is; a text the import gives stays as it is.
TEST_F(NotStoredText, AnImportRefusedByTheDatabaseIsToldAsAChangeIs) {
    const std::string message = "attempt to write a readonly database";
    const db::ImportFailure refused{db::store_failure(Error{message, 0, SQLITE_READONLY})};
    EXPECT_EQ(import_failure_text(texts, refused), kReadOnly + QString::fromStdString(message));
    const QString own = "Błąd odczytu katalogu Dokumenty";
    EXPECT_EQ(import_failure_text(texts, db::ImportFailure{db::StoreFailure{false, own.toStdString()}}), own);
}

// A failed database import tells the step that failed and whether the database changed: where the
// recorders to keep could not be read, or written into the file to import, nothing was; a held file
// in the program's words, any other reason as the database gave it. A chosen file another program
// holds is told as that, not as the live database held or read-only. A copy of the chosen file that
// could not be written is told with the folder it was to be in, as a failed write of a file (a
// folder name that holds "%2" kept as it is), and that the database was not changed.
TEST_F(NotStoredText, AFailedImportTellsItsStepAndWhatBecameOfTheDatabase) {
    using Step = db::ImportFailure::Step;
    expect_told({
        {{error, Step::chosen_file}, "disk I/O error"},
        {{held, Step::chosen_file}, "Baza danych jest używana przez inny program. Spróbuj ponownie."},
        {{db::store_failure(Error{"unable to open database file", 0, SQLITE_CANTOPEN}), Step::open_chosen_file},
         "Nie udało się otworzyć ani odczytać wybranego pliku (unable to open database file). Baza danych nie została "
         "zmieniona."},
        {{db::store_failure(Error{"database is locked", 0, SQLITE_BUSY}), Step::chosen_held},
         "Wybrany plik jest używany przez inny program. Zamknij program, który korzysta z tego pliku, i spróbuj "
         "ponownie. Baza danych nie została zmieniona."},
        {{db::store_failure(Error{"No space left on device", ENOSPC}), Step::chosen_file},
         "Nie można zapisać zmian: brak miejsca na dysku. Baza danych zgłosiła błąd: No space left on device"},
        {{db::store_failure(Error{"Permission denied", EACCES}), Step::chosen_file},
         "Nie można zapisać zmian: plik bazy danych jest tylko do odczytu (brak prawa zapisu). Baza danych zgłosiła "
         "błąd: Permission denied"},
        {{db::store_failure(Error{"No such file or directory", ENOENT}), Step::chosen_file},
         "No such file or directory"},
        {{db::store_failure(Error{"No space left on device", ENOSPC}), Step::private_copy,
          "/home/biuro/Dokumenty/Brannomark/Backups"},
         "Nie udało się zapisać w folderze /home/biuro/Dokumenty/Brannomark/Backups kopii wybranego pliku, potrzebnej "
         "do wycofania jego niedokończonego zapisu (Brak miejsca na dysku: No space left on device). Baza danych nie "
         "została zmieniona."},
        {{db::store_failure(Error{"Permission denied", EACCES}), Step::private_copy, "/dane %2/Backups"},
         "Nie udało się zapisać w folderze /dane %2/Backups kopii wybranego pliku, potrzebnej do wycofania jego "
         "niedokończonego zapisu (Nie można utworzyć pliku w tym folderze: Permission denied). Baza danych nie "
         "została zmieniona."},
        {{db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL}), Step::private_copy, "/kopie"},
         "Nie udało się zapisać w folderze /kopie kopii wybranego pliku, potrzebnej do wycofania jego niedokończonego "
         "zapisu (Brak miejsca na dysku: database or disk is full). Baza danych nie została zmieniona."},
        {{db::store_failure(Error{"disk I/O error", 0, SQLITE_IOERR_WRITE}), Step::private_copy, "/kopie"},
         "Nie udało się zapisać w folderze /kopie kopii wybranego pliku, potrzebnej do wycofania jego niedokończonego "
         "zapisu (Nie można zapisać pliku: disk I/O error). Baza danych nie została zmieniona."},
        {{db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL}), Step::kept_devices_copy, "/kopie"},
         "Nie udało się zapisać w folderze /kopie kopii wybranego pliku, potrzebnej do zachowania aktualnych danych "
         "urządzeń (Brak miejsca na dysku: database or disk is full). Baza danych nie została zmieniona."},
        {{error, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania (disk I/O error). Baza danych nie została "
         "zmieniona."},
        {{held, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania: baza danych jest używana przez inny "
         "program. Baza danych nie została zmieniona. Spróbuj ponownie."},
        {{error, Step::write_back_devices},
         "Nie udało się zapisać zachowywanych danych urządzeń w importowanej bazie (disk I/O error). Baza danych nie "
         "została zmieniona."},
        {{db::store_failure(Error{"Read-only file system", EROFS}), Step::safety_copy, "/dane %2/Backups"},
         "Nie udało się zapisać w folderze /dane %2/Backups kopii bazy danych, z której import przywróci bazę, jeśli "
         "się nie powiedzie (Nie można utworzyć pliku w tym folderze: Read-only file system). Baza danych nie została "
         "zmieniona."},
        {{db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL}), Step::rebuild_copy, "/dane"},
         "Nie udało się zapisać w folderze /dane kopii wybranego pliku, potrzebnej do dokończenia w nim naprawy, którą "
         "przerwała starsza wersja programu (Brak miejsca na dysku: database or disk is full). Baza danych nie została "
         "zmieniona."},
        {{error, Step::rebuild_unfinished},
         "Nie udało się dokończyć w wybranym pliku naprawy, którą przerwała starsza wersja programu (disk I/O error). "
         "Baza danych nie została zmieniona."},
        {{{}, Step::chosen_is_live}, "Nie można zaimportować bazy do samej siebie — wybierz inny plik."},
        // The room in whole MB: what is needed rounded up, what is there down.
        {{{false, "brak miejsca na dysku"}, Step::no_room, "/dane %2", {5 * 1048576 + 1, 3 * 1048576 - 1, 0}},
         "Za mało miejsca na dysku: import potrzebuje około 6 MB wolnego miejsca w folderze /dane %2, a jest tam 2 MB. "
         "Baza danych nie została zmieniona."},
        {{{false, "brak miejsca na dysku"}, Step::no_room, "/dane", {70 * 1048576, 40 * 1048576, 35 * 1048576}},
         "Za mało miejsca na dysku: import potrzebuje około 70 MB wolnego miejsca w folderze /dane, a jest tam 40 MB. "
         "Import bez opcji „Zachowaj aktualne dane urządzeń” potrzebuje mniej: około 35 MB. Baza danych nie została "
         "zmieniona."},
        {{{false, "brak miejsca na dysku"}, Step::no_room, "/dane", {70 * 1048576, 40 * 1048576, 69 * 1048576 + 1}},
         "Za mało miejsca na dysku: import potrzebuje około 70 MB wolnego miejsca w folderze /dane, a jest tam 40 MB. "
         "Baza danych nie została zmieniona."},
        // A failure of the database after which it is as it was says so, after a sentence of its own.
        {{db::store_failure(Error{"database or disk is full", 0, SQLITE_FULL}), Step::chosen_file, "", {}, true},
         "Nie można zapisać zmian: brak miejsca na dysku. Baza danych zgłosiła błąd: database or disk is full. Baza "
         "danych nie została zmieniona."},
        {{db::StoreFailure{false, "Coś poszło źle."}, Step::chosen_file, "", {}, true},
         "Coś poszło źle. Baza danych nie została zmieniona."},
    }, false);
}

// A failed import the program closes after, once it is read, asks for no retry it will not allow,
// nor for another file: a held file is told as such, nothing more, the live file chosen as what it is;
// any other failure as it is told otherwise.
TEST_F(NotStoredText, AFailedImportBeforeTheProgramClosesAsksForNoRetry) {
    using Step = db::ImportFailure::Step;
    expect_told({
        {{held, Step::chosen_file}, "Baza danych jest używana przez inny program."},
        {{held, Step::safety_copy}, "Baza danych jest używana przez inny program."},
        {{db::store_failure(Error{"database is locked", 0, SQLITE_BUSY}), Step::chosen_held},
         "Wybrany plik jest używany przez inny program. Baza danych nie została zmieniona."},
        {{held, Step::backup},
         "Nie udało się wykonać kopii zapasowej przed importem: baza danych jest używana przez inny program. Baza "
         "danych nie została zmieniona."},
        {{held, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania: baza danych jest używana przez inny "
         "program. Baza danych nie została zmieniona."},
        {{error, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania (disk I/O error). Baza danych nie została "
         "zmieniona."},
        {{error, Step::chosen_file}, "disk I/O error"},
        {{{}, Step::chosen_is_live}, "Nie można zaimportować bazy do samej siebie."},
    }, true);
    for (const Step step : {Step::chosen_file, Step::open_chosen_file, Step::safety_copy, Step::backup,
                            Step::read_devices, Step::write_back_devices, Step::chosen_not_ours, Step::chosen_damaged,
                            Step::chosen_held, Step::private_copy, Step::kept_devices_copy, Step::rebuild_copy,
                            Step::rebuild_unfinished, Step::no_room, Step::chosen_is_live})
        for (const db::StoreFailure& reason : {held, error}) {
            const QString told = import_failure_text(texts, {reason, step, "/kopie"}, true);
            for (const char* retry : {"ponownie", "wybierz"})
                EXPECT_FALSE(told.contains(retry, Qt::CaseInsensitive))
                    << static_cast<int>(step) << ": " << told.toStdString();
        }
}

// A workers file is named by its file name; once something of it was added, the text says how much.
TEST_F(NotStoredText, AWorkersFileEndedEarlyIsNamedByItsFileAndSaysWhatWasAdded) {
    struct Case {
        std::string path;
        WorkersImportCounts done;
        QString told;
    };
    const std::vector<Case> cases{
        {"/home/biuro/Dokumenty/pracownicy.csv", {3, 0, 2, 0, false}, "Import pracowników z pliku pracownicy.csv"},
        {"/home/biuro/Dokumenty/pracownicy.csv", {3, 2, 2, 1, false},
         "Import pracowników z pliku pracownicy.csv przerwany — przed błędem dodano pracowników: 2, znaczników: 1"},
        {"/dane/stary.txt", {5, 0, 4, 3, true},
         "Import pracowników z pliku stary.txt przerwany — przed błędem dodano pracowników: 0, znaczników: 3"},
        {"/dane/lista %2.csv", {1, 1, 0, 0, false},
         "Import pracowników z pliku lista %2.csv przerwany — przed błędem dodano pracowników: 1, znaczników: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(workers_import_not_stored_text(texts, c.path, c.done), c.told);
    }
}

}  // namespace
}  // namespace quorv
