/*
 * Tells a quick second press from a new one: press_now stamps a press, within compares two stamps,
 * and both acts methods remember only the presses that acted.
 */
#include "controller/double_press.h"

#include "contract/app_window.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace quorv::controller {

PressClock::duration double_click_interval() {
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

PressTime press_now(const AppWindow* window) {
    return {window ? window->input_times().delivering() : std::nullopt, PressClock::now()};
}

bool within(const PressTime& earlier, const PressTime& later, PressClock::duration interval) {
    // A time before the earlier one is another clock's, or one that wrapped.
    const bool by_input = earlier.input && later.input && earlier.input->device == later.input->device &&
                          later.input->ms >= earlier.input->ms;
    // With an interval of 400 ms, input times 1000 and 1300 are within it even when a busy window
    // handled them two seconds apart; times exactly 400 ms apart are not.
    if (by_input) return std::chrono::milliseconds(later.input->ms - earlier.input->ms) < interval;
    return later.handled - earlier.handled < interval;
}

bool DeletePresses::acts(const std::string& id, const PressTime& at, PressClock::duration interval,
                         const std::optional<BroughtBackEvent>& brought_back) {
    const bool second_press = brought_back && last_ && id == brought_back->event_id &&
                              last_->id == brought_back->removed_id && within(last_->at, at, interval);
    if (second_press) return false;
    last_ = Press{id, at};
    return true;
}

bool RowPresses::acts(const std::string& row, const PressTime& at, PressClock::duration interval) {
    // The first press acts because row_ is still empty. A refused press leaves at_ alone, so in a
    // run of quick presses one acts again once the interval since the last acting press is over.
    if (row_ == row && within(at_, at, interval)) return false;
    row_ = row;
    at_ = at;
    return true;
}

}  // namespace quorv::controller
