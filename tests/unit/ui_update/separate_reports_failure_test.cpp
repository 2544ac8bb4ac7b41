/*
 * Checks the texts that tell the user which separate report files could not be written, and why.
 * Each case builds an outcome from bare file names, which the helpers place in one folder, and
 * hands it to separate_reports_failure with the texts of a fresh SharedGlobals. The folder, the
 * common reason and the two file lists are then compared separately. The expected strings are
 * therefore the default Polish texts.
 */
#include "ui_update/separate_reports_failure.h"

#include "contract/shared_globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

using Kind = platform::FileFailureKind;

// The message is the kind's own text, a colon and this system text, as in "Brak miejsca na dysku:
// No space left on device".
const platform::FileFailure kFull{Kind::DiskFull, "No space left on device"};
const platform::FileFailure kReadOnly{Kind::CannotReplace, "Permission denied"};

std::vector<std::string> paths(const std::vector<const char*>& names) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(std::string("/home/u/raporty/") + name);
    return out;
}

report::SeparateReports outcome(const std::vector<const char*>& written,
                                const std::vector<std::pair<const char*, platform::FileFailure>>& not_written) {
    report::SeparateReports result{paths(written), {}};
    // Goes through paths() as well, so failed and written files share the folder that the test
    // expects.
    for (const auto& [name, reason] : not_written) result.not_written.push_back({paths({name})[0], reason});
    return result;
}

TEST(SeparateReportsFailure, TellsTheFilesNotWrittenWithTheirReasonAndThoseWritten) {
    SharedGlobals globals;
    const UiTexts& texts = globals.get<UiTexts>();
    // A reason common to all failures is given once and the list holds bare names; differing
    // reasons leave it empty and follow each name instead. Totals add both lists: 7 failed and 6
    // written give "7 z 13" and "6 z 13". A list names five files and counts the rest, so 7 ends
    // in "…i jeszcze 2", while exactly five has no such line.
    const struct {
        const char* what;
        report::SeparateReports outcome;
        QString reason;
        QString not_written;
        QString written;
    } cases[] = {
        {"one reason, one written",
         outcome({"C.csv"}, {{"A.csv", kFull}, {"B.csv", kFull}}),
         "Brak miejsca na dysku: No space left on device", "Nie zapisano 2 z 3 raportów:\nA.csv\nB.csv",
         "Zapisano 1 z 3 raportów:\nC.csv"},
        {"reasons that differ",
         outcome({}, {{"A.csv", kFull}, {"B.csv", kReadOnly}}), "",
         "Nie zapisano 2 z 2 raportów:\nA.csv: Brak miejsca na dysku: No space left on device\n"
         "B.csv: Nie można zastąpić istniejącego pliku: Permission denied",
         ""},
        {"more than five each way",
         outcome({"1", "2", "3", "4", "5", "6"}, {{"a", kFull}, {"b", kFull}, {"c", kFull}, {"d", kFull},
                                                  {"e", kFull}, {"f", kFull}, {"g", kFull}}),
         "Brak miejsca na dysku: No space left on device", "Nie zapisano 7 z 13 raportów:\na\nb\nc\nd\ne\n…i jeszcze 2",
         "Zapisano 6 z 13 raportów:\n1\n2\n3\n4\n5\n…i jeszcze 1"},
        {"exactly five", outcome({}, {{"a", kFull}, {"b", kFull}, {"c", kFull}, {"d", kFull}, {"e", kFull}}),
         "Brak miejsca na dysku: No space left on device", "Nie zapisano 5 z 5 raportów:\na\nb\nc\nd\ne", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SeparateReportsFailure failure = separate_reports_failure(texts, c.outcome);
        // Holds as well where nothing was written, so the folder must then come from the failed
        // paths.
        EXPECT_EQ(failure.folder, "/home/u/raporty");
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_EQ(failure.not_written, c.not_written);
        EXPECT_EQ(failure.written, c.written);
    }
}

}  // namespace
}  // namespace quorv
