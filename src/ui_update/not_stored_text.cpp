/*
 * Builds the messages for changes, downloads and imports that were not stored, choosing a text
 * from UiTexts by the failure's enums and filling its placeholders. What was lost and why are
 * separate: the functions named after a change, download or workers import tell the first,
 * store_failure_text the second. import_failure_text chooses by the step that failed and falls
 * back on the words for the reason. No state is kept between calls; the texts, device rows and
 * failures are only read.
 */
#include "ui_update/not_stored_text.h"

#include "contract/file_failure_text.h"
#include "contract/qt_text.h"
#include "ui_update/recorder_rows.h"

#include <QFileInfo>

namespace quorv {
namespace {

QString change_words(const UiTexts& texts, db::Change change) {
    using C = db::Change;
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when db::Change grows. A value without a case gets the words after the switch.
    switch (change) {
        case C::AddWorker: return texts.get_lbl_not_stored_add_worker();
        case C::EditWorker: return texts.get_lbl_not_stored_edit_worker();
        case C::DeleteWorker: return texts.get_lbl_not_stored_delete_worker();
        case C::AddTag: return texts.get_lbl_not_stored_add_tag();
        case C::AssignTag: return texts.get_lbl_not_stored_assign_tag();
        case C::UnassignTag: return texts.get_lbl_not_stored_unassign_tag();
        case C::DeleteTag: return texts.get_lbl_not_stored_delete_tag();
        case C::AddEvent: return texts.get_lbl_not_stored_add_event();
        case C::EditEvent: return texts.get_lbl_not_stored_edit_event();
        case C::DeleteEvent: return texts.get_lbl_not_stored_delete_event();
        case C::RestoreEvent: return texts.get_lbl_not_stored_restore_event();
        case C::AddRecorder: return texts.get_lbl_not_stored_add_recorder();
        case C::DeleteRecorder: return texts.get_lbl_not_stored_delete_recorder();
        case C::RecorderAlias: return texts.get_lbl_not_stored_recorder_alias();
    }
    return texts.get_lbl_not_stored_add_worker();
}

// A file step's failure as a failed write: no right to write in the folder, no room, or else only the
// system's text.
platform::FileFailure as_file_failure(const db::StoreFailure& failure) {
    using Kind = platform::FileFailureKind;
    // DiskError and Other share the general kind, so for them the system's message is the only
    // thing that tells the cause.
    switch (failure.fault) {
        case db::Fault::ReadOnly: return {Kind::FolderNotWritable, failure.message};
        case db::Fault::DiskFull: return {Kind::DiskFull, failure.message};
        case db::Fault::DiskError:
        case db::Fault::Other: break;
    }
    return {Kind::Other, failure.message};
}

// These changes have a MAC as their subject, which not_stored_change_text replaces by the
// recorder's label; other subjects are shown as given.
bool names_recorder(db::Change change) {
    return change == db::Change::AddRecorder || change == db::Change::DeleteRecorder ||
           change == db::Change::RecorderAlias;
}

// The words with the subject in place of %1; nothing trails them without one.
QString with_subject(const QString& words, const std::string& subject) {
    // An empty subject turns words such as "Tag %1" into "Tag " with a space left over, which
    // trimmed removes.
    return words.arg(to_qstring(subject)).trimmed();
}

// The database's own refusal, in the words of its fault where it is a known one; a file held by
// another program without the invitation to try again when the program closes after.
QString database_words(const UiTexts& texts, const db::StoreFailure& reason, bool closing) {
    // Has to come first: store_failure_text answers a busy failure with one text and knows nothing
    // of closing.
    if (reason.busy && closing) return texts.get_lbl_import_held_closing();
    if (reason.busy || reason.fault != db::Fault::Other) return store_failure_text(texts, reason);
    // With fault Other the message stands alone, without the general text that store_failure_text
    // would put round it.
    return to_qstring(reason.message);
}

// The import without the recorders kept is named only where it needs fewer whole MB.
QString no_room_text(const UiTexts& texts, const db::ImportFailure& failure) {
    const auto& room = failure.room;
    const std::uint64_t needed = room.needed_mb();
    const std::uint64_t without = room.without_kept_devices_mb();
    const QString folder = to_qstring(failure.folder);
    const QString available = QString::number(room.available_mb());
    // Needing 900 MB, or 600 without the kept recorders, gives the longer text; 900 against 900,
    // or a 0, gives the plain one.
    if (without == 0 || without >= needed)
        return texts.get_lbl_import_no_room().arg(QString::number(needed), folder, available);
    // All values go into one arg call, so a folder whose name holds "%3" is inserted as it is;
    // chained calls would replace inside it.
    return texts.get_lbl_import_no_room_kept().arg(QString::number(needed), folder, available, QString::number(without));
}

}  // namespace

QString not_stored_change_text(const UiTexts& texts, const UiDevices& devices, db::Change change,
                               const std::string& subject) {
    return with_subject(change_words(texts, change), names_recorder(change) ? device_label(devices, subject) : subject);
}

QString not_stored_change_text(const UiTexts& texts, const UiDevices& devices, db::Change change,
                               const db::DeviceRow& reported) {
    return with_subject(change_words(texts, change),
                        reported_device_label(devices, reported.mac, reported.model_number, reported.connection));
}

QString download_not_stored_text(const UiTexts& texts, const UiDevices& devices, const std::string& recorder,
                                 std::int32_t stored, std::int32_t received) {
    const std::string label = device_label(devices, recorder);
    // With nothing stored the counts are left out; 3 stored of 10 received fills the partial text
    // with the label, 3 and 10.
    if (stored == 0) return with_subject(texts.get_lbl_not_stored_download(), label);
    return texts.get_lbl_not_stored_download_part().arg(to_qstring(label), QString::number(stored),
                                                        QString::number(received));
}

QString workers_import_not_stored_text(const UiTexts& texts, const std::string& path,
                                       const WorkersImportCounts& done) {
    const QString file = QFileInfo(to_qstring(path)).fileName();
    // Either count above zero makes it a partial import: 0 workers and 2 tags still tells both
    // numbers.
    if (done.workers_added == 0 && done.tags_added == 0) return texts.get_lbl_not_stored_import_workers().arg(file);
    return texts.get_lbl_not_stored_import_in_part().arg(file, QString::number(done.workers_added),
                                                          QString::number(done.tags_added));
}

QString store_failure_text(const UiTexts& texts, const db::StoreFailure& failure) {
    using R = db::Refusal;
    using F = db::Fault;
    // Tested before refusal and fault, so a held database gives the same text whatever those two
    // say.
    if (failure.busy) return texts.get_lbl_not_stored_busy();
    // A refusal's text is complete without the message; None goes on to the fault.
    switch (failure.refusal) {
        case R::None: break;
        case R::EmptyLastName: return texts.get_lbl_not_stored_empty_last_name();
        case R::WorkerNotFound: return texts.get_lbl_not_stored_worker_not_found();
        case R::WorkerChanged: return texts.get_lbl_not_stored_worker_changed();
        case R::WorkerChangedNotDeleted: return texts.get_lbl_not_stored_worker_changed_delete();
        case R::WorkerTagsChangedNotDeleted: return texts.get_lbl_not_stored_worker_tags_changed_delete();
        case R::TagChanged: return texts.get_lbl_not_stored_tag_changed();
        case R::DataReplaced: return texts.get_lbl_not_stored_data_replaced();
        case R::TagExists: return texts.get_lbl_not_stored_tag_exists();
        case R::EventIndexesMissing: return texts.get_lbl_not_stored_event_indexes();
    }
    const QString message = to_qstring(failure.message);
    // Every text from here on carries the database's message, whether the fault is a known one or
    // not.
    switch (failure.fault) {
        case F::Other: break;
        case F::ReadOnly: return texts.get_lbl_not_stored_read_only().arg(message);
        case F::DiskFull: return texts.get_lbl_not_stored_disk_full().arg(message);
        case F::DiskError: return texts.get_lbl_not_stored_disk_error().arg(message);
    }
    return texts.get_lbl_not_stored_error().arg(message);
}

QString recorder_failure_text(const UiTexts& texts, const db::StoreFailure& failure) {
    return failure.busy ? texts.get_lbl_not_stored_busy_recorder() : store_failure_text(texts, failure);
}

QString import_unfinished_text(const UiTexts& texts, const db::ImportUnfinished& unfinished) {
    // The reason fills the first placeholder and the folder the second, the reverse of in_folder
    // in import_failure_text, so texts cannot be exchanged between the two.
    return texts.get_lbl_import_indexes_not_built().arg(to_qstring(unfinished.reason.message),
                                                        to_qstring(unfinished.folder));
}

QString import_failure_text(const UiTexts& texts, const db::ImportFailure& failure, bool closing) {
    using Step = db::ImportFailure::Step;
    const QString message = to_qstring(failure.reason.message);
    const QString folder = to_qstring(failure.folder);
    const bool held = failure.reason.busy;
    // For copies written as files: the folder comes first, then the cause as a file failure, so a
    // full disk is told as FileFailureKind::DiskFull and not in database words.
    const auto in_folder = [&](const QString& words) {
        return words.arg(folder, file_failure_text(texts, as_file_failure(failure.reason)));
    };
    // Most steps return a text of their own. Two cases leave the switch for the general words
    // below: chosen_file, and safety_copy when the file is held.
    switch (failure.failed) {
        case Step::chosen_file: break;
        case Step::open_chosen_file: return texts.get_lbl_import_chosen_not_opened().arg(message);
        case Step::chosen_not_ours: return texts.get_lbl_import_chosen_not_ours().arg(message);
        case Step::chosen_damaged: return texts.get_lbl_import_chosen_damaged().arg(message);
        case Step::chosen_held:
            return closing ? texts.get_lbl_import_chosen_held_closing() : texts.get_lbl_import_chosen_held();
        case Step::private_copy: return in_folder(texts.get_lbl_import_private_copy_not_written());
        case Step::kept_devices_copy: return in_folder(texts.get_lbl_import_kept_copy_not_written());
        case Step::rebuild_copy: return in_folder(texts.get_lbl_import_rebuild_copy_not_written());
        case Step::rebuild_unfinished:
            return texts.get_lbl_import_rebuild_unfinished().arg(database_words(texts, failure.reason, closing));
        case Step::no_room: return no_room_text(texts, failure);
        case Step::chosen_is_live:
            return closing ? texts.get_lbl_import_chosen_is_live_closing() : texts.get_lbl_import_chosen_is_live();
        case Step::safety_copy:
            if (!held) return in_folder(texts.get_lbl_import_no_safety_copy());
            break;
        case Step::backup:
            if (!held) return texts.get_lbl_import_no_backup().arg(message);
            return closing ? texts.get_lbl_import_no_backup_held_closing() : texts.get_lbl_import_no_backup_held();
        case Step::read_devices:
            if (!held) return texts.get_lbl_import_devices_not_read().arg(message);
            return closing ? texts.get_lbl_import_devices_not_read_held_closing()
                           : texts.get_lbl_import_devices_not_read_held();
        case Step::write_back_devices: return texts.get_lbl_import_devices_not_kept().arg(message);
    }
    const QString words = database_words(texts, failure.reason, closing);
    // Only a failure flagged as unchanged gets the extra sentence; otherwise the user would be
    // told something that the failure does not state.
    if (!failure.unchanged) return words;
    // Joins two sentences: "Disk full" is followed by ". " and "Disk full." by a space alone, so
    // no stop is doubled or missing.
    const bool sentence_ended = words.endsWith(u'.') || words.endsWith(u'!') || words.endsWith(u'?');
    return words + (sentence_ended ? QStringLiteral(" ") : QStringLiteral(". ")) + texts.get_lbl_import_unchanged();
}

}  // namespace quorv
