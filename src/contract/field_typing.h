#pragma once

#include <chrono>
#include <optional>

namespace quorv {

// How long after its last key a page's text field is still being typed into.
constexpr std::chrono::milliseconds typing_pause{3000};

// Whether the user is typing into a text field of a page: keys reach it, each less than
// typing_pause after the one before. A field the focus only rests in is not typed into, nor is one
// whose text changes by the pointer or by the program: only keys count.
struct FieldTyping {
    using Clock = std::chrono::steady_clock;

    // A text field of a page holds the keys.
    bool focused = false;
    // The last key that reached it since the focus came into the page's fields.
    std::optional<Clock::time_point> last_key;
};

// The typing once a text field of a page took the keys or they left the page's fields: a focus
// that comes back brings no typing with it.
FieldTyping field_typing_focused(FieldTyping typing, bool focused);

// The typing once a key reached the window at `now`: it counts while a page's field holds the keys.
FieldTyping field_typing_key(FieldTyping typing, FieldTyping::Clock::time_point now);

// Whether the user is typing at `now`.
bool field_typing_at(const FieldTyping& typing, FieldTyping::Clock::time_point now);

// When the typing ends unless another key comes; nothing while no key counts.
std::optional<FieldTyping::Clock::time_point> field_typing_ends(const FieldTyping& typing);

}  // namespace quorv
