// A failed write told to the user: the Polish words for its kind, then the system's text.
#include "contract/file_failure_text.h"
#include "contract/shared_globals.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

// The colon and the system's text appear only when there is such a text: Other with an empty one
// gives the bare Polish words, without a dangling colon.
TEST(FileFailureText, EachKindInPolishThenTheSystemsText) {
    using K = platform::FileFailureKind;
    const struct {
        platform::FileFailure failure;
        const char* told;
    } cases[] = {
        {{K::FolderNotWritable, "Not a directory"}, "Nie można utworzyć pliku w tym folderze: Not a directory"},
        {{K::DiskFull, "No space left on device"}, "Brak miejsca na dysku: No space left on device"},
        {{K::NameTooLong, "File name too long"}, "Nazwa pliku jest za długa: File name too long"},
        {{K::CannotReplace, "Is a directory"}, "Nie można zastąpić istniejącego pliku: Is a directory"},
        {{K::ProtectedTarget, ""}, "Nie można zapisać eksportu w miejscu bazy danych"},
        {{K::Other, "Input/output error"}, "Nie można zapisać pliku: Input/output error"},
        {{K::Other, ""}, "Nie można zapisać pliku"},
    };
    // The Polish words are the ones UiTexts starts with, as nothing is set before the table is
    // run.
    SharedGlobals globals;
    // A reference, so the change made further down reaches the same object that is passed to
    // file_failure_text.
    auto& texts = globals.get<UiTexts>();
    for (const auto& c : cases) EXPECT_EQ(file_failure_text(texts, c.failure).toStdString(), c.told);

    // The words are looked up at each call. Replacing one label changes the next result, while the
    // system's part is passed through as it is.
    texts.set_lbl_file_failure_disk_full("Disk full");
    EXPECT_EQ(file_failure_text(texts, {K::DiskFull, "ENOSPC"}).toStdString(), "Disk full: ENOSPC")
        << "the words follow the language";
}

}  // namespace
}  // namespace quorv
