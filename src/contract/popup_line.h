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
        case MainPopup::ImportDbProgress:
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
        case MainPopup::ChangeNotStored:
            return PopupRole::Report;
    }
    return PopupRole::Report;
}

// Whether `popup` is a question the user did not ask for: it is raised by a tag just read or a
// desk reader just plugged in. While the user types into a field or answers another question, it
// waits for that to be done, so that it never takes the keys meant for them. The reader's question
// asked for by its tile's button is one too: a click on the page finds no question open, so it
// waits only for one that came between.
constexpr bool unasked_question(MainPopup popup) {
    return popup == MainPopup::NewTag || popup == MainPopup::KeyboardReaderConfig;
}

// Whether `popup` holds the whole window while it is shown: it follows an action that replaces
// the rows every list shows, so no popup shows in its place, but the action's result.
constexpr bool holds_window(MainPopup popup) { return popup == MainPopup::ImportDbProgress; }

// Whether `popup` is the result of the action that `progress` follows.
constexpr bool result_of(MainPopup popup, MainPopup progress) {
    return progress == MainPopup::ImportDbProgress &&
           (popup == MainPopup::ImportDbDone || popup == MainPopup::ImportDbFailed);
}

// Whether `popup` waits while a page's popup is open: one that only reports, and a question the
// user did not ask for.
constexpr bool waits_for_pages(MainPopup popup) {
    return popup_role(popup) == PopupRole::Report || unasked_question(popup);
}

// Whether `popup` tells changes the database refused. It shows over a popup where the user can try
// such a change again (refusals_over), which stays as it was.
constexpr bool tells_refusals(MainPopup popup) { return popup == MainPopup::ChangeNotStored; }

// Whether the popup that tells refusals shows over `popup` shown: the new tag's question, whose
// worker added from it the database may refuse.
constexpr bool refusals_over(MainPopup popup) { return popup == MainPopup::NewTag; }

// The main window shows one popup at a time: the one shown and those waiting for it, first to show
// first; only the popup that tells refusals may show over another (refusals_over).
struct PopupLine {
    std::optional<MainPopup> shown;
    std::vector<MainPopup> waiting;
    // The popups of the pages open now (forms, questions, pickers): each waits for an answer, so
    // the main window's popups that wait for pages (waits_for_pages) wait for them to close, and
    // so does any next one.
    int page_popups = 0;
    // The pages' popups whose own results show over them (panels): they hold back only the
    // questions the user did not ask for.
    int page_panels = 0;
    // The user is typing into a text field of a page (field_typing.h): it holds back the questions
    // the user did not ask for.
    bool typing = false;
    // Of page_popups, those the popup that tells refusals shows over (the page's tag popup).
    int refusal_page_popups = 0;
    // The popup shown over `shown`, which stays as it was.
    std::optional<MainPopup> over = std::nullopt;

    bool operator==(const PopupLine&) const = default;
};

// The line once `popup` is asked for. While another popup is shown, a popup that only reports
// waits behind the others, and so do a progress popup and a question the user did not ask for
// while the one shown asks for an answer (another tag's question too); while a page's popup that
// holds it back is open or the typing that does goes on, a popup that waits for pages waits, also
// behind one of its own kind (once: asked for again it keeps its place). Otherwise it is shown at
// once, as a fresh instance also when it was shown already; the popup it puts aside waits first in
// the line, to be shown again, unless both ask for an answer: then the one shown is closed (and the
// one over it waits first). A popup that holds the window is shown at once, whatever is shown,
// which waits first; while it is shown every other popup waits, but its result, which takes its
// place. The popup that tells refusals, asked for or waiting, shows at once over
// a popup it shows over while no other page's popup is open: over the one shown, or, with none
// shown, over the page's tag popup.
PopupLine popup_line_opened(PopupLine line, MainPopup popup);

// Whether `popup` waits in the line.
bool popup_line_waits(const PopupLine& line, MainPopup popup);

// The line once `popup` closed or was asked to close: when it was the one shown, the one over it is
// shown, else the first waiting one, unless a page's popup holds it back.
PopupLine popup_line_closed(PopupLine line, MainPopup popup);

// The line once a page's popup (a panel when it does not hold reports; one that holds them but for
// the refusals, a tag popup) opened or closed: when no main-window popup is shown and no page's
// popup holds the first waiting one back any more, it is shown.
PopupLine popup_line_page_popup(PopupLine line, bool opened, bool holds_reports = true, bool holds_refusals = true);

// The line once the user began or stopped typing into a text field of a page: when no main-window
// popup is shown and nothing holds the first waiting one back any more, it is shown.
PopupLine popup_line_typing(PopupLine line, bool typing);

}  // namespace quorv
