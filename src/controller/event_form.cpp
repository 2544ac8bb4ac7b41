/*
 * Turns the texts of an event row into the values of the add and edit forms and compares an edited
 * form with the stored event. It keeps no state. Texts that cannot be read give an empty result, a
 * fallback index or -1, never an exception for bad input.
 */
#include "controller/event_form.h"

#include <array>
#include <charconv>

namespace quorv::controller {
namespace {

// The order is the forms' type index: "Break" is 0 and "Remote" is 3. Reordering changes what both
// forms preselect.
constexpr std::array<std::string_view, 4> kMarkers = {"Break", "Stop", "Start", "Remote"};

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "7 " stops early and "-7" is refused by its sign.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || text.front() == '-')
        return std::nullopt;
    return value;
}

std::string two_digits(int value) {
    std::string digits = std::to_string(value);
    if (value >= 0 && value < 10) digits.insert(digits.begin(), '0');
    return digits;
}

int marker_index(std::string_view marker) {
    for (std::size_t i = 0; i < kMarkers.size(); ++i)
        if (marker == kMarkers[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Reads by position, so "2024-03-07 09:05" gives year index 4, month index 2, day 7, "09" and
// "05". Anything after the 16th character, such as seconds, is ignored; separators and ranges are
// not checked.
std::optional<EventFormTime> form_time_of(std::string_view occurred_at) {
    if (occurred_at.size() <= 15) return std::nullopt;
    const auto year = whole_number(occurred_at.substr(0, 4));
    const auto month = whole_number(occurred_at.substr(5, 2));
    const auto day = whole_number(occurred_at.substr(8, 2));
    const auto hour = whole_number(occurred_at.substr(11, 2));
    const auto minute = whole_number(occurred_at.substr(14, 2));
    if (!year || !month || !day || !hour || !minute) return std::nullopt;
    return form_time(*year, *month, *day, *hour, *minute);
}

EventFormTime form_time(int year, int month, int day, int hour, int minute) {
    return {year - 2020, month - 1, day, two_digits(hour), two_digits(minute)};
}

std::string without_strokes(std::string_view text) {
    constexpr std::string_view stroke = "\u0336";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // The stroke takes several bytes in UTF-8, so it is matched and skipped as a whole; other
        // bytes are copied as they are.
        if (text.substr(i, stroke.size()) == stroke) {
            i += stroke.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

AddFormKind add_form_kind(std::string_view marker) {
    const int index = marker_index(marker);
    return index < 0 ? AddFormKind{0, 0} : AddFormKind{1, index};
}

int edit_form_type_index(std::string_view marker) {
    const int index = marker_index(marker);
    // 4 is the place after the four known markers, shared by all others.
    return index < 0 ? 4 : index;
}

bool edit_form_unchanged(std::string_view stored_at, std::string_view stored_marker, std::string_view occurred_at,
                         std::string_view marker) {
    const auto shown = form_time_of(stored_at);
    // Compares what the form can show: times differing only in seconds are equal, and so are two
    // markers outside the known four. An unreadable stored time counts as changed.
    return shown && shown == form_time_of(occurred_at) &&
           edit_form_type_index(stored_marker) == edit_form_type_index(marker);
}

long long event_id_of(std::string_view text) {
    long long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return -1;
    return id;
}

}  // namespace quorv::controller
