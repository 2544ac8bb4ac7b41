/*
 * Tells a delete press of its own from the quick second press that lands on the event the first
 * one brought back.
 */
#include "controller/delete_presses.h"

namespace quorv::controller {

bool DeletePresses::acts(const std::string& id, Clock::time_point at, Clock::duration interval,
                         const std::optional<BroughtBackEvent>& brought_back) {
    const bool second_press = brought_back && last_ && id == brought_back->event_id &&
                              last_->id == brought_back->removed_id && at - last_->at < interval;
    if (second_press) return false;
    // A refused press is not remembered, so the interval runs from the press that acted.
    last_ = Press{id, at};
    return true;
}

}  // namespace quorv::controller
