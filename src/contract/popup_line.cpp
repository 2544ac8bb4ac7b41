#include "contract/popup_line.h"

#include <algorithm>
#include <utility>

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

// Whether the popup that tells refusals shows now over the popup where the user is: the one shown,
// when it shows over that one, or, with none shown, the page's tag popup; never over another page's
// popup (the add-worker popup opened from a tag popup), nor while one is over the one shown.
bool refusals_shown_over(const PopupLine& line) {
    if (line.over || line.page_popups > line.refusal_page_popups) return false;
    return line.shown ? refusals_over(*line.shown) : line.refusal_page_popups > 0;
}

void show_refusals(PopupLine& line, MainPopup popup) {
    leave_waiting(line, popup);
    (line.shown ? line.over : line.shown) = popup;
}

void show_next(PopupLine& line) {
    const auto refusals = std::find_if(line.waiting.begin(), line.waiting.end(), tells_refusals);
    if (refusals != line.waiting.end() && refusals_shown_over(line)) show_refusals(line, *refusals);
    if (line.shown || line.page_popups > 0 || line.waiting.empty()) return;
    if (held_by_pages(line, line.waiting.front())) return;
    line.shown = line.waiting.front();
    line.waiting.erase(line.waiting.begin());
}

}  // namespace

PopupLine popup_line_opened(PopupLine line, MainPopup popup) {
    if (line.over == popup) return line;
    if (line.shown && holds_window(*line.shown) && line.shown != popup) {
        if (result_of(popup, *line.shown)) {
            leave_waiting(line, popup);
            line.shown = popup;
        } else if (!popup_line_waits(line, popup)) {
            line.waiting.push_back(popup);
        }
        return line;
    }
    if (tells_refusals(popup) && refusals_shown_over(line)) {
        show_refusals(line, popup);
        return line;
    }
    // A popup asked for again while shown is shown anew in its place; a new tag's question asked
    // for again is about another tag: another question.
    const bool shown_again = line.shown == popup && popup != MainPopup::NewTag;
    const bool other_shown = line.shown && !shown_again;
    const bool at_once = holds_window(popup) || shown_again;
    const bool held = held_by_pages(line, popup) && !at_once;
    if (held || (other_shown && !at_once && waits(popup, *line.shown))) {
        if (!popup_line_waits(line, popup)) line.waiting.push_back(popup);
        return line;
    }
    if (other_shown && (popup_role(*line.shown) != PopupRole::Answer || holds_window(popup)))
        line.waiting.insert(line.waiting.begin(), *line.shown);
    if (line.over) line.waiting.insert(line.waiting.begin(), *std::exchange(line.over, std::nullopt));
    leave_waiting(line, popup);
    line.shown = popup;
    return line;
}

bool popup_line_waits(const PopupLine& line, MainPopup popup) {
    return std::find(line.waiting.begin(), line.waiting.end(), popup) != line.waiting.end();
}

PopupLine popup_line_closed(PopupLine line, MainPopup popup) {
    if (line.over == popup) {
        line.over.reset();
        return line;
    }
    if (line.shown != popup) {
        leave_waiting(line, popup);
        return line;
    }
    line.shown = std::exchange(line.over, std::nullopt);
    show_next(line);
    return line;
}

PopupLine popup_line_page_popup(PopupLine line, bool opened, bool holds_reports, bool holds_refusals) {
    const int step = opened ? 1 : -1;
    int& count = holds_reports ? line.page_popups : line.page_panels;
    count = std::max(0, count + step);
    if (holds_reports && !holds_refusals) line.refusal_page_popups = std::max(0, line.refusal_page_popups + step);
    // One opening holds more back: nothing is shown anew.
    if (!opened) show_next(line);
    return line;
}

PopupLine popup_line_typing(PopupLine line, bool typing) {
    line.typing = typing;
    show_next(line);
    return line;
}

}  // namespace quorv
