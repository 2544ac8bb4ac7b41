#include "contract/popup_line.h"

#include <algorithm>

namespace quorv {
namespace {

void leave_waiting(PopupLine& line, MainPopup popup) { std::erase(line.waiting, popup); }

// Whether `popup` waits while `shown`, another popup, is open.
bool waits(MainPopup popup, MainPopup shown) {
    switch (popup_role(popup)) {
        case PopupRole::Answer: return unasked_question(popup) && popup_role(shown) == PopupRole::Answer;
        case PopupRole::Progress: return popup_role(shown) == PopupRole::Answer;
        case PopupRole::Report: return true;
    }
    return true;
}

// Whether a page's open popup or the typing into a page's field holds `popup` back: a question the
// user did not ask for waits for each, the other popups that wait for pages for the popups that hold
// reports.
bool held_by_pages(const PopupLine& line, MainPopup popup) {
    if (unasked_question(popup)) return line.page_popups + line.page_panels > 0 || line.typing;
    return waits_for_pages(popup) && line.page_popups > 0;
}

void show_next(PopupLine& line) {
    if (line.shown || line.page_popups > 0 || line.waiting.empty()) return;
    if (held_by_pages(line, line.waiting.front())) return;
    line.shown = line.waiting.front();
    line.waiting.erase(line.waiting.begin());
}

}  // namespace

PopupLine popup_line_opened(PopupLine line, MainPopup popup) {
    // A popup asked for again while shown is shown anew in its place; a new tag's question asked
    // for again is about another tag: another question.
    const bool shown_again = line.shown == popup && popup != MainPopup::NewTag;
    const bool other_shown = line.shown && !shown_again;
    const bool held = held_by_pages(line, popup) && !shown_again;
    if (held || (other_shown && waits(popup, *line.shown))) {
        if (!popup_line_waits(line, popup)) line.waiting.push_back(popup);
        return line;
    }
    if (other_shown && popup_role(*line.shown) != PopupRole::Answer) line.waiting.insert(line.waiting.begin(), *line.shown);
    leave_waiting(line, popup);
    line.shown = popup;
    return line;
}

bool popup_line_waits(const PopupLine& line, MainPopup popup) {
    return std::find(line.waiting.begin(), line.waiting.end(), popup) != line.waiting.end();
}

PopupLine popup_line_closed(PopupLine line, MainPopup popup) {
    if (line.shown != popup) {
        leave_waiting(line, popup);
        return line;
    }
    line.shown.reset();
    show_next(line);
    return line;
}

PopupLine popup_line_page_popup(PopupLine line, bool opened, bool holds_reports) {
    int& count = holds_reports ? line.page_popups : line.page_panels;
    count = std::max(0, count + (opened ? 1 : -1));
    show_next(line);
    return line;
}

PopupLine popup_line_typing(PopupLine line, bool typing) {
    line.typing = typing;
    show_next(line);
    return line;
}

}  // namespace quorv
