/*
 * Keeps the typing state as a plain value: each change takes a copy and returns the new state, and
 * the caller supplies the time. Whether typing goes on is derived from its end time, so the two
 * answers cannot disagree.
 */
#include "contract/field_typing.h"

namespace quorv {

FieldTyping field_typing_focused(FieldTyping typing, bool focused) {
    if (!focused) typing.last_key.reset();
    typing.focused = focused;
    return typing;
}

FieldTyping field_typing_key(FieldTyping typing, FieldTyping::Clock::time_point now) {
    if (typing.focused) typing.last_key = now;
    return typing;
}

bool field_typing_at(const FieldTyping& typing, FieldTyping::Clock::time_point now) {
    const auto ends = field_typing_ends(typing);
    // The end itself is outside: after a key at 1000 ms, 3999 ms is still typing and 4000 ms is
    // not.
    return ends && now < *ends;
}

std::optional<FieldTyping::Clock::time_point> field_typing_ends(const FieldTyping& typing) {
    if (!typing.focused || !typing.last_key) return std::nullopt;
    return *typing.last_key + typing_pause;
}

}  // namespace quorv
