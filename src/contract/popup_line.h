#pragma once

#include "contract/popup_names.h"

#include <optional>
#include <vector>

namespace quorv {

// What a popup of the main window is for: it asks the user for an answer (a question, a choice,
// a form), it follows a running action until that action's result replaces it, or it only reports.
enum class PopupRole { Answer, Progress, Report };

constexpr PopupRole popup_role(MainPopup popup) {
    switch (popup) {
        case MainPopup::NewTag:
        case MainPopup::ExportDb:
        case MainPopup::ImportDbOptions:
        case MainPopup::CloseUpdate:
        case MainPopup::UpdateVersion:
        case MainPopup::KeyboardReaderConfig:
            return PopupRole::Answer;
        case MainPopup::FetchEvents:
        case MainPopup::FirmwareProgress:
        case MainPopup::UpdateProgress:
            return PopupRole::Progress;
        case MainPopup::FetchFailed:
        case MainPopup::WifiResult:
        case MainPopup::TimeSync:
        case MainPopup::DeviceClear:
        case MainPopup::FirmwareDone:
        case MainPopup::FirmwareFailed:
        case MainPopup::ImportDbDone:
        case MainPopup::ImportDbFailed:
        case MainPopup::CsvImportDone:
        case MainPopup::ImportFormatError:
        case MainPopup::UpdateDone:
        case MainPopup::UpdateFailed:
        case MainPopup::ReportFailed:
        case MainPopup::SettingsRejected:
        case MainPopup::ExportFailed:
        case MainPopup::ReportLogoMissing:
            return PopupRole::Report;
    }
    return PopupRole::Report;
}

// The main window shows one popup at a time: the one shown and those waiting for it, first to show first.
struct PopupLine {
    std::optional<MainPopup> shown;
    std::vector<MainPopup> waiting;
    // The popups of the pages open now (forms, questions, pickers): each waits for an answer, so
    // the main window's popups wait for them to close, a popup that only reports and any next one.
    int page_popups = 0;

    bool operator==(const PopupLine&) const = default;
};

// The line once `popup` is asked for. While another popup is shown, a popup that only reports
// waits behind the others, and so does a progress popup while the one shown asks for an answer
// (once: asked for again it keeps its place). Otherwise it is shown at once, as a fresh instance
// also when it was shown already; the popup it puts aside waits first in the line, to be shown
// again, unless both ask for an answer: then the one shown is closed.
PopupLine popup_line_opened(PopupLine line, MainPopup popup);

// The line once `popup` closed or was asked to close: when it was the one shown, the first
// waiting one is shown next, unless a page's popup is open.
PopupLine popup_line_closed(PopupLine line, MainPopup popup);

// The line once a page's popup opened or closed: when the last one closed and no main-window
// popup is shown, the first waiting one is shown.
PopupLine popup_line_page_popup(PopupLine line, bool opened);

}  // namespace quorv
