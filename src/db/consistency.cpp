/*
 * Tests events against the model number of their recorder and against their tag number. One entry
 * point sorts an event's loose fields into a class; the other takes a whole stored event, answers
 * keep or drop, and collects the ids to drop in the caller's list. Both share the marker and
 * blank-tag helpers and let device events through before any other test.
 */
#include "db/consistency.h"

#include <array>

namespace quorv::db {
namespace {

bool is_device_event(std::string_view type) { return type == "PowerON" || type == "Date"; }

bool is_work_marker(std::string_view marker) {
    return marker == "Break" || marker == "Stop" || marker == "Start" || marker == "Remote";
}

// The white-space characters of Unicode, as UTF-8.
constexpr std::array<std::string_view, 25> kWhiteSpace{
    "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
    "\xE2\x81\x9F", "\xE3\x80\x80"};

bool drop_leading_space(std::string_view& text) {
    for (auto space : kWhiteSpace)
        if (text.starts_with(space)) {
            text.remove_prefix(space.size());
            return true;
        }
    return false;
}

bool drop_trailing_space(std::string_view& text) {
    // At most one character goes per call, matched as a whole UTF-8 sequence, so the caller
    // repeats the call until it returns false.
    for (auto space : kWhiteSpace)
        if (text.ends_with(space)) {
            text.remove_suffix(space.size());
            return true;
        }
    return false;
}

}  // namespace

EventClass classify_event(std::int32_t model_number, std::string_view event_type, std::string_view event_marker,
                          std::string_view token) {
    if (is_device_event(event_type)) return EventClass::consistent;
    // The order decides the class when several apply: a missing marker wins over a blank tag.
    if (event_marker.empty()) return EventClass::no_marker;
    if (is_work_marker(event_marker) && model_number == 512) return EventClass::work_marker_from_512;
    if (event_marker == "NA" && model_number == 513) return EventClass::na_from_513;
    if (is_blank_token(token)) return EventClass::blank_tag;
    return EventClass::consistent;
}

bool is_blank_token(std::string_view token) {
    while (drop_leading_space(token)) {
    }
    while (drop_trailing_space(token)) {
    }
    // An empty rest finds nothing either and so counts as blank. " 00 " is trimmed to "00" and is
    // blank; "0 0" keeps its inner space and is not.
    return token.find_first_not_of('0') == std::string_view::npos;
}

bool keep_consistent_event(std::vector<std::int64_t>& ids_to_delete, const Event& event) {
    if (is_device_event(event.eventType)) return true;
    // An empty marker is no reason to drop a stored event here, unlike in classify_event, which
    // gives it a class of its own.
    const bool inconsistent = (event.eventMarker == "NA" && event.temp_device_model == 513) ||
                              (is_work_marker(event.eventMarker) && event.temp_device_model == 512) ||
                              is_blank_token(event.temp_tag);
    if (!inconsistent) return true;
    ids_to_delete.push_back(event.id);
    return false;
}

}  // namespace quorv::db
