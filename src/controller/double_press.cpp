#include "controller/double_press.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace quorv::controller {

PressClock::duration double_click_interval() {
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool DeletePresses::acts(const std::string& id, PressClock::time_point at, PressClock::duration interval,
                         const std::optional<BroughtBackEvent>& brought_back) {
    const bool second_press = brought_back && last_ && id == brought_back->event_id &&
                              last_->id == brought_back->removed_id && at - last_->at < interval;
    if (second_press) return false;
    last_ = Press{id, at};
    return true;
}

bool RowPresses::acts(const std::string& row, PressClock::time_point at, PressClock::duration interval) {
    if (row_ == row && at - at_ < interval) return false;
    row_ = row;
    at_ = at;
    return true;
}

}  // namespace quorv::controller
