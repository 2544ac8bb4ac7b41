/*
 * Turns a failed write into one message: the kind picks a label from the texts, and the system's
 * own words follow when there are some.
 */
#include "contract/file_failure_text.h"

namespace quorv {
namespace {

QString kind_text(const UiTexts& texts, platform::FileFailureKind kind) {
    using Kind = platform::FileFailureKind;
    switch (kind) {
        case Kind::FolderNotWritable: return texts.get_lbl_file_failure_folder();
        case Kind::DiskFull: return texts.get_lbl_file_failure_disk_full();
        case Kind::NameTooLong: return texts.get_lbl_file_failure_name_too_long();
        case Kind::CannotReplace: return texts.get_lbl_file_failure_cannot_replace();
        case Kind::ProtectedTarget: return texts.get_lbl_file_failure_protected();
        // Leaves the switch rather than returning, so a value outside the listed kinds also ends
        // at the general label.
        case Kind::Other: break;
    }
    return texts.get_lbl_file_failure_other();
}

}  // namespace

QString file_failure_text(const UiTexts& texts, const platform::FileFailure& failure) {
    const QString words = kind_text(texts, failure.kind);
    // Without system text the label stands alone, with no colon left hanging after it.
    if (failure.system_text.empty()) return words;
    return words + QStringLiteral(": ") + QString::fromStdString(failure.system_text);
}

}  // namespace quorv
