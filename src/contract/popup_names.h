/*
 * Ties each main-window popup to its name in both directions. The enumerator's value is the index
 * into the name table, so one array serves popup_name by direct lookup and main_popup_named by a
 * linear search. Both are constexpr, so names can also be resolved at compile time.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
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
    ImportDbProgress,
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
    ExportFailed,
    ReportLogoMissing,
    ChangeNotStored,
};

// In the order of MainPopup.
inline constexpr std::array<std::string_view, 27> main_popup_names = {
    "FetchEventsPopup", "FetchFailedPopup", "NewTagPopup", "WifiResultPopup",
    "TimeSyncPopup", "DeviceClearPopup", "FirmwareProgressPopup", "FirmwareDonePopup",
    "FirmwareFailedPopup", "ExportDbPopup", "ImportDbOptionsPopup", "ImportDbProgressPopup",
    "ImportDbDonePopup", "ImportDbFailedPopup", "CsvImportDonePopup", "ImportFormatErrorPopup",
    "CloseUpdatePopup", "UpdateProgressPopup", "UpdateDonePopup", "UpdateFailedPopup",
    "UpdateVersionPopup", "KeyboardReaderConfigPopup", "ReportFailedPopup", "SettingsRejectedPopup",
    "ExportFailedPopup", "ReportLogoMissingPopup", "ChangeNotStoredPopup",
};
// Compares lengths only: ChangeNotStored is 26, so 27 names are needed. A popup added after it
// must take its place here, and two swapped names would still compile, so keep both lists in step
// by hand.
static_assert(main_popup_names.size() == static_cast<std::size_t>(MainPopup::ChangeNotStored) + 1);

constexpr std::string_view popup_name(MainPopup popup) { return main_popup_names[static_cast<std::size_t>(popup)]; }

// The popup named `name`, if any.
constexpr std::optional<MainPopup> main_popup_named(std::string_view name) {
    // The match is exact: "NewTagPopup" is found at index 2 and gives NewTag, while "NewTag" gives
    // nullopt.
    for (std::size_t i = 0; i < main_popup_names.size(); ++i)
        if (main_popup_names[i] == name) return static_cast<MainPopup>(i);
    return std::nullopt;
}

}  // namespace quorv
