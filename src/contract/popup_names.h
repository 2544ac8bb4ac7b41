#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorv {

// The main window's popups. Each name is its QML file, ui/popups/<name>.qml, and the name the
// popup host opens it by.
enum class MainPopup {
    FetchEvents,
    FetchFailed,
    NewTag,
    WifiResult,
    TimeSync,
    DeviceClear,
    FirmwareProgress,
    FirmwareDone,
    FirmwareFailed,
    ExportDb,
    ImportDbOptions,
    ImportDbDone,
    ImportDbFailed,
    CsvImportDone,
    ImportFormatError,
    CloseUpdate,
    UpdateProgress,
    UpdateDone,
    UpdateFailed,
    UpdateVersion,
    KeyboardReaderConfig,
    ReportFailed,
    SettingsRejected,
};

// In the order of MainPopup.
inline constexpr std::array<std::string_view, 23> main_popup_names = {
    "FetchEventsPopup",       "FetchFailedPopup",   "NewTagPopup",          "WifiResultPopup",
    "TimeSyncPopup",          "DeviceClearPopup",   "FirmwareProgressPopup", "FirmwareDonePopup",
    "FirmwareFailedPopup",    "ExportDbPopup",      "ImportDbOptionsPopup", "ImportDbDonePopup",
    "ImportDbFailedPopup",    "CsvImportDonePopup", "ImportFormatErrorPopup", "CloseUpdatePopup",
    "UpdateProgressPopup",    "UpdateDonePopup",    "UpdateFailedPopup",    "UpdateVersionPopup",
    "KeyboardReaderConfigPopup", "ReportFailedPopup", "SettingsRejectedPopup",
};
static_assert(main_popup_names.size() == static_cast<std::size_t>(MainPopup::SettingsRejected) + 1);

constexpr std::string_view popup_name(MainPopup popup) { return main_popup_names[static_cast<std::size_t>(popup)]; }

}  // namespace quorv
