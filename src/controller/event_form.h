#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the add and edit event forms are filled from an event row.
namespace quorv::controller {

// The date and time of a form: year − 2020 (not clamped), month − 1, day, and two-digit hour and minute.
struct EventFormTime {
    int year_index = 0;
    int month_index = 0;
    int day = 0;
    std::string hour;
    std::string minute;

    bool operator==(const EventFormTime&) const = default;
};

// The fields of a stored time "YYYY-MM-DDTHH:MM…" read by position; none when the text is 15 bytes or
// shorter or a field is not a whole number.
std::optional<EventFormTime> form_time_of(std::string_view occurred_at);

// The form time of a local date and time.
EventFormTime form_time(int year, int month, int day, int hour, int minute);

// The text without its U+0336 strokes (the marking of an event deleted by hand).
std::string without_strokes(std::string_view text);

// The add form's recorder type (0 "K512x", 1 "K513x") and marker index for a row's marker.
struct AddFormKind {
    int device_index = 0;
    int type_index = 0;

    bool operator==(const AddFormKind&) const = default;
};
AddFormKind add_form_kind(std::string_view marker);

// The edit form's marker index: Break 0, Stop 1, Start 2, Remote 3, any other 4.
int edit_form_type_index(std::string_view marker);

// Whether an edit form saved as `occurred_at` with `marker` shows the event stored at `stored_at` with
// `stored_marker` as it opened: the same date, hour, minute and marker entry. The seconds and the
// type of an event are not the form's to change.
bool edit_form_unchanged(std::string_view stored_at, std::string_view stored_marker, std::string_view occurred_at,
                         std::string_view marker);

// A form's event id text as a signed 64-bit decimal, −1 when it is none.
long long event_id_of(std::string_view text);

}  // namespace quorv::controller
