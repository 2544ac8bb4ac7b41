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
