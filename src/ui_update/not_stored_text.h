#pragma once

#include "contract/devices_global.h"
#include "contract/texts_global.h"
#include "db/device_rows.h"
#include "db/store_failure.h"
#include "db/workers_file/summary.h"

#include <QString>

#include <cstdint>
#include <string>

namespace quorv {

// The change the database did not store, in the user's words: what it was and what it was about;
// a recorder is named as its row shows it.
QString not_stored_change_text(const UiTexts& texts, const UiDevices& devices, db::Change change,
                               const std::string& subject);
// A recorder's change the database did not store, the recorder named as its row shows it, or as
// `reported` (its model beside the MAC, where known) without a row.
QString not_stored_change_text(const UiTexts& texts, const UiDevices& devices, db::Change change,
                               const db::DeviceRow& reported);

// A recorder's download that was not stored, in the user's words, with how many of its `received`
// rows were stored when some were.
QString download_not_stored_text(const UiTexts& texts, const UiDevices& devices, const std::string& recorder,
                                 std::int32_t stored, std::int32_t received);

// The import of the workers file `path` that a database step ended, in the user's words: the file
// by its name, and how many workers and tags were added before, when any were.
QString workers_import_not_stored_text(const UiTexts& texts, const std::string& path,
                                       const WorkersImportCounts& done);

// Why it was not stored: another program holds the database, the program's own rule, or the
// database's own message after the program's words, which name its fault where it is a known one.
QString store_failure_text(const UiTexts& texts, const db::StoreFailure& failure);

// Why a recorder's report was not stored: as store_failure_text, but one the held file refused is
// written once the file is free, so there is nothing for the user to try again.
QString recorder_failure_text(const UiTexts& texts, const db::StoreFailure& failure);

// Why a database import failed: another program holds the database, the message (after the words
// of its fault, as a change not stored tells it, where it is a known one), or the message told as
// the reason why the live database could not be copied first; a backup the settings ask for that
// could not be made, and recorders to keep that could not be read or written into the file to
// import, are told as such, a held file too where one can hold it. A copy of the chosen file that
// could not be written is told with its folder, as a failed write of a file. The live database chosen
// to import is told as such. While the program closes once the failure is read (`closing`), a held
// file is told without asking to try again, and the live database without asking for another file.
QString import_failure_text(const UiTexts& texts, const db::ImportFailure& failure, bool closing = false);

// What an import that replaced the data could not finish in the file, and what to do.
QString import_unfinished_text(const UiTexts& texts, const db::ImportUnfinished& unfinished);

}  // namespace quorv
