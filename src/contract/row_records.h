/*
 * Lists, for each row type a model can carry, which members it shows and under what name, as a
 * compile-time tuple of name and member-pointer pairs. Each list specialises the template
 * `row_fields`, so code using a model of one of these types has to see this header before the
 * template is first instantiated for that type. FetchedEvent also turns row comparison off through
 * `compares_rows`. The lists hold no state; being inline constexpr, they can be included from
 * several source files.
 */
#pragma once

// The fields the row models show of the plain row records and the downloaded events; equal rows
// cause no change notification.

#include "contract/row_fields.h"
#include "contract/row_model.h"
#include "records/fetched_event.h"
#include "records/row_records.h"

#include <tuple>

namespace quorv {

// The compiler checks the member pointer but not the string beside it: a member renamed here
// without its string still compiles and goes on being shown under the old name.
template <>
inline constexpr auto row_fields<UiWorkerRow> = std::tuple{
    field("department", &UiWorkerRow::department), field("first_name", &UiWorkerRow::first_name),
    field("full_name", &UiWorkerRow::full_name),   field("last_name", &UiWorkerRow::last_name),
    field("position", &UiWorkerRow::position),     field("tags", &UiWorkerRow::tags),
    field("tag_lines", &UiWorkerRow::tag_lines),   field("id", &UiWorkerRow::id)};

// `same_record` matches events by `id` alone, so two rows with one id and different notes are the
// same record, though not equal rows.
template <>
inline constexpr auto row_fields<UiEventRow> = std::tuple{
    field("date_text", &UiEventRow::date_text), field("occurred_at", &UiEventRow::occurred_at),
    field("id", &UiEventRow::id),               field("marker", &UiEventRow::marker),
    field("source", &UiEventRow::source),       field("notes", &UiEventRow::notes),
    field("source_text", &UiEventRow::source_text), field("tag", &UiEventRow::tag),
    field("type_text", &UiEventRow::type_text), field("worker", &UiEventRow::worker),
    field("worker_id", &UiEventRow::worker_id)};

// A tag given to another worker changes `worker` and `worker_id` but stays the same record, since
// only `tag` is matched; a selection on it therefore survives the reassignment.
template <>
inline constexpr auto row_fields<UiTagRow> = std::tuple{
    field("tag", &UiTagRow::tag), field("worker", &UiTagRow::worker), field("has_events", &UiTagRow::has_events),
    field("worker_id", &UiTagRow::worker_id)};

// With no id in the list, a report row is found again only by equality. Once an edit makes the row
// unequal to the one selected, `position_of_record` finds no match in a plain list and returns -1.
template <>
inline constexpr auto row_fields<UiReportRow> = std::tuple{
    field("duration", &UiReportRow::duration),     field("end_text", &UiReportRow::end_text),
    field("end_at", &UiReportRow::end_at),         field("notes", &UiReportRow::notes),
    field("start_text", &UiReportRow::start_text), field("start_at", &UiReportRow::start_at),
    field("type_text", &UiReportRow::type_text),   field("worker", &UiReportRow::worker)};

// row_selection.h declares no `same_record` overload for device rows. Its selection helpers need
// one to compile for this type, unlike for workers, tags, events and reports.
template <>
inline constexpr auto row_fields<UiDeviceRow> = std::tuple{
    field("alias", &UiDeviceRow::alias),
    field("wifi_reachable", &UiDeviceRow::wifi_reachable),
    field("usb_attached", &UiDeviceRow::usb_attached),
    field("connect_order", &UiDeviceRow::connect_order),
    field("aux_flag_a", &UiDeviceRow::aux_flag_a),
    field("connection", &UiDeviceRow::connection),
    field("firmware_number", &UiDeviceRow::firmware_number),
    field("firmware_text", &UiDeviceRow::firmware_text),
    field("download_percent", &UiDeviceRow::download_percent),
    field("status_text", &UiDeviceRow::status_text),
    field("aux_number_b", &UiDeviceRow::aux_number_b),
    field("aux_flag_b", &UiDeviceRow::aux_flag_b),
    field("downloading", &UiDeviceRow::downloading),
    field("restarting", &UiDeviceRow::restarting),
    field("uploading", &UiDeviceRow::uploading),
    field("mac", &UiDeviceRow::mac),
    field("model_number", &UiDeviceRow::model_number),
    field("aux_number_c", &UiDeviceRow::aux_number_c),
    field("available_firmware", &UiDeviceRow::available_firmware),
    field("restart_percent", &UiDeviceRow::restart_percent),
    field("aux_text", &UiDeviceRow::aux_text),
    field("update_available", &UiDeviceRow::update_available),
    field("update_done", &UiDeviceRow::update_done),
    field("upload_percent", &UiDeviceRow::upload_percent),
    field("firmware_check_failed", &UiDeviceRow::firmware_check_failed)};

// A download put into the model again is a new download, even with equal rows.
template <>
inline constexpr bool compares_rows<FetchedEvent> = false;

// Listing the fields is separate from comparing them: with `compares_rows` false, these four are
// still shown by name.
template <>
inline constexpr auto row_fields<FetchedEvent> = std::tuple{
    field("occurred_at", &FetchedEvent::occurred_at), field("event_marker", &FetchedEvent::event_marker),
    field("event_type", &FetchedEvent::event_type), field("token", &FetchedEvent::token)};

// The version is listed twice, as text and as number. Neither is derived from the other here, so
// whoever fills a row has to set both.
template <>
inline constexpr auto row_fields<UiDeviceInfo> = std::tuple{
    field("mac", &UiDeviceInfo::mac), field("version_text", &UiDeviceInfo::version_text),
    field("version_number", &UiDeviceInfo::version_number)};

// `format_ok`, `unreachable`, `checking` and `ignored` are four separate fields, not one state;
// nothing in this list keeps two of them from being set together.
template <>
inline constexpr auto row_fields<UiReaderRow> = std::tuple{
    field("reader_key", &UiReaderRow::reader_key), field("name", &UiReaderRow::name),
    field("format_ok", &UiReaderRow::format_ok),   field("unreachable", &UiReaderRow::unreachable),
    field("checking", &UiReaderRow::checking),     field("ignored", &UiReaderRow::ignored)};

}  // namespace quorv
