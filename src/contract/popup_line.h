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

// Whether `popup` waits while a page's popup is open: one that only reports, and the question
// about a tag just read, which the user did not ask for and which would take the form's keys.
constexpr bool waits_for_pages(MainPopup popup) {
    return popup_role(popup) == PopupRole::Report || popup == MainPopup::NewTag;
}

// The main window shows one popup at a time: the one shown and those waiting for it, first to show first.
struct PopupLine {
    std::optional<MainPopup> shown;
    std::vector<MainPopup> waiting;
    // The popups of the pages open now (forms, questions, pickers): each waits for an answer, so
    // the main window's popups that wait for pages (waits_for_pages) wait for them to close, and
    // so does any next one.
    int page_popups = 0;
    // The pages' popups whose own results show over them (panels): they hold back only a tag's
    // question.
    int page_panels = 0;

    bool operator==(const PopupLine&) const = default;
};

// The line once `popup` is asked for. While another popup is shown, a popup that only reports
// waits behind the others, and so does a progress popup while the one shown asks for an answer;
// while a page's popup that holds it back is open, a popup that waits for pages waits, also
// behind one of its own kind (once: asked for again it keeps its place). Otherwise it is shown at
// once, as a fresh instance also when it was shown already; the popup it puts aside waits first in
// the line, to be shown again, unless both ask for an answer: then the one shown is closed.
PopupLine popup_line_opened(PopupLine line, MainPopup popup);

// The line once `popup` closed or was asked to close: when it was the one shown, the first
// waiting one is shown next, unless a page's popup holds it back.
PopupLine popup_line_closed(PopupLine line, MainPopup popup);

// The line once a page's popup (a panel when it does not hold reports) opened or closed: when
// no main-window popup is shown and no page's popup holds the first waiting one back any more,
// it is shown.
PopupLine popup_line_page_popup(PopupLine line, bool opened, bool holds_reports = true);

}  // namespace quorv
