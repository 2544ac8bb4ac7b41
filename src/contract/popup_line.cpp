#include "contract/popup_line.h"

#include <algorithm>

namespace quorv {
namespace {

void leave_waiting(PopupLine& line, MainPopup popup) { std::erase(line.waiting, popup); }

// Whether `popup` waits while `shown`, another popup, is open.
bool waits(MainPopup popup, MainPopup shown) {
    switch (popup_role(popup)) {
        case PopupRole::Answer: return false;
        case PopupRole::Progress: return popup_role(shown) == PopupRole::Answer;
        case PopupRole::Report: return true;
    }
    return true;
}

// Whether an open page's popup holds `popup` back: a tag's question waits for every one, the other
// popups that wait for pages for those that hold reports.
bool held_by_pages(const PopupLine& line, MainPopup popup) {
    if (popup == MainPopup::NewTag) return line.page_popups + line.page_panels > 0;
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
    const bool other_shown = line.shown && *line.shown != popup;
    // A popup asked for again while shown is shown anew in its place; a new tag's question asked
    // for again is about another tag.
    const bool shown_again = line.shown == popup && popup != MainPopup::NewTag;
    const bool held = held_by_pages(line, popup) && !shown_again;
    if (held || (other_shown && waits(popup, *line.shown))) {
        if (std::find(line.waiting.begin(), line.waiting.end(), popup) == line.waiting.end())
            line.waiting.push_back(popup);
        return line;
    }
    if (other_shown && popup_role(*line.shown) != PopupRole::Answer) line.waiting.insert(line.waiting.begin(), *line.shown);
    leave_waiting(line, popup);
    line.shown = popup;
    return line;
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

}  // namespace quorv
