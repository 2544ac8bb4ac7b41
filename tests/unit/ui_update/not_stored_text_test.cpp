#include "contract/shared_globals.h"
#include "ui_update/not_stored_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

struct NotStoredText : ::testing::Test {
    SharedGlobals globals;
    const UiTexts& texts = globals.get<UiTexts>();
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
         "Nie znaleziono tego pracownika w bazie danych; jego dane mogły zostać zmienione w innym programie."},
        {{false, "disk I/O error"}, "Baza danych zgłosiła błąd: disk I/O error"},
        {db::store_failure(R::WorkerNotFound),
         "Nie znaleziono tego pracownika w bazie danych; jego dane mogły zostać zmienione w innym programie."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.message);
        EXPECT_EQ(store_failure_text(texts, c.failure), c.told);
    }
}

// A failed database import tells the step that failed and whether the database changed: where the
// recorders to keep could not be read nothing was, where they could not be written back the import
// was undone unless even that failed; a held file in the program's words, any other reason as the
// database gave it.
TEST_F(NotStoredText, AFailedImportTellsItsStepAndWhatBecameOfTheDatabase) {
    using Step = db::ImportFailure::Step;
    const db::StoreFailure held{true, "database is locked"};
    const db::StoreFailure error{false, "disk I/O error"};
    struct Case {
        db::ImportFailure failure;
        QString told;
    };
    const std::vector<Case> cases{
        {{error, Step::chosen_file}, "disk I/O error"},
        {{held, Step::chosen_file}, "Baza danych jest używana przez inny program. Spróbuj ponownie."},
        {{error, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania (disk I/O error). Baza danych nie została "
         "zmieniona."},
        {{held, Step::read_devices},
         "Nie udało się odczytać aktualnych danych urządzeń do zachowania: baza danych jest używana przez inny "
         "program. Baza danych nie została zmieniona. Spróbuj ponownie."},
        {{error, Step::write_back_devices},
         "Nie udało się zachować danych urządzeń po imporcie (disk I/O error). Przywrócono bazę danych sprzed "
         "importu."},
        {{held, Step::write_back_devices},
         "Nie udało się zachować danych urządzeń po imporcie: baza danych jest używana przez inny program. "
         "Przywrócono bazę danych sprzed importu. Spróbuj ponownie."},
        {{error, Step::write_back_devices_not_undone},
         "Nie udało się zachować danych urządzeń po imporcie (disk I/O error) ani przywrócić bazy danych sprzed "
         "importu. Baza danych zawiera dane z importowanego pliku."},
        {{held, Step::write_back_devices_not_undone},
         "Nie udało się zachować danych urządzeń po imporcie: baza danych jest używana przez inny program. Nie udało "
         "się też przywrócić bazy danych sprzed importu. Baza danych zawiera dane z importowanego pliku."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure.failed));
        SCOPED_TRACE(c.failure.reason.busy ? "held" : "error");
        EXPECT_EQ(import_failure_text(texts, c.failure), c.told);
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
