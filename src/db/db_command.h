#pragma once

#include "records/fetched_event.h"
#include "records/row_choices.h"
#include "report/report_types.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The commands of the database worker. The variant's index is the command's tag (0 to 31).
namespace quorv::db {

// A worker as commands name it: its four identifying texts.
struct WorkerTexts {
    std::string first_name;
    std::string last_name;
    std::string position;
    std::string department;

    bool operator==(const WorkerTexts&) const = default;
};

// The number of a read of the workers and tags by the database worker, counted from its start; the
// lists the user interface shows carry the number of the read they were made from. A command made
// from a list carries its read; 0: one not made from a list.
using ListsRead = std::uint64_t;

// A worker of the workers view as the edit, delete and count commands name it: its row id, the four
// texts it was listed with and the read that list was made from. They act on that one row, and only
// while it holds those texts, or those the user's own edits since that read have given it.
struct ListedWorker {
    std::int64_t id = 0;
    WorkerTexts texts;
    ListsRead read = 0;

    bool operator==(const ListedWorker&) const = default;
};

// The worker a tag was listed with: his id, none when the list showed the tag free, and the read
// that list was made from. A command that carries it changes the tag only while it is stored so, or
// as the user's own changes since that read have left it.
struct ListedOwner {
    std::optional<std::int64_t> worker_id;
    ListsRead read = 0;

    bool operator==(const ListedOwner&) const = default;
};

namespace cmd {

// `number` counts the window's adds; its answer hands it back.
struct AddWorker {
    WorkerTexts worker;
    std::int32_t number = 0;
};
// A command whose answer selects or clears a row carries `choices`, the user's row choices when it
// was sent, and hands them back with the answer.
// `number` counts the window's edits; whatever becomes of the edit, its last answer hands it back.
struct EditWorker {
    ListedWorker current;
    WorkerTexts updated;
    RowChoices choices{};
    std::int32_t number = 0;
};
// `tags`: the worker's tag numbers as the list of his read showed them; none when it did not show him.
struct DeleteWorker {
    ListedWorker worker;
    RowChoices choices{};
    std::optional<std::vector<std::string>> tags{};
};
// The event, tag and tags-of-worker commands name their worker by id (none: no worker); a name
// beside it is only logged. A tag command's `listed`: the tag's worker as the list showed it; none
// when the list did not show the tag, and the command goes by its number alone.
struct AddEvent {
    std::string event_marker;
    std::optional<std::int64_t> worker_id;
    std::string worker_name;
    std::string token;
    std::string event_type;
    std::string occurred_at;
    ListsRead read = 0;  // of the list its worker was chosen from
};
struct AddTag {
    std::string token;
    std::optional<std::int64_t> worker_id;
    std::optional<std::string> worker_name;
    RowChoices choices{};
    ListsRead read = 0;  // of the list its worker was chosen from
};
struct AssignTag {
    bool assign = true;  // false unassigns; the database side reads it only to name a change not stored
    std::optional<std::int64_t> worker_id;
    std::optional<std::string> worker_name;
    std::string token;
    RowChoices choices{};
    std::optional<ListedOwner> listed{};
};
struct EditEvent {
    std::int64_t event_id = -1;
    std::optional<std::int64_t> worker_id;
    std::string token;
    std::string event_type;
    std::string occurred_at;
    std::string event_marker;
    RowChoices choices{};
    ListsRead read = 0;  // of the events list that showed the event
};
struct DeleteTag {
    std::string token;
    RowChoices choices{};
    std::optional<ListedOwner> listed{};
};
struct CheckAndDeleteTag {
    std::string token;
    RowChoices choices{};
    std::optional<ListedOwner> listed{};
};
struct RegisterEvents {
    std::int32_t model_number = 0;  // only logged
    std::vector<FetchedEvent> events;
    std::string device_name;
    // The recorder as its link knows it, for its row when another program deleted it.
    LinkedRecorder recorder{};
};
struct GetTagsForWorker {
    std::int64_t worker_id = -1;
};
struct DeleteEvent {
    std::int64_t event_id = -1;
    RowChoices choices{};
    ListsRead read = 0;  // of the events list that showed the event
};
// The report commands carry the whole request; the table commands leave its file fields unset
// and hand `table`, the number of the table asked for, back with its rows. Their workers are
// found by id and shown by name.
struct GenerateReportTable {
    report::ReportRequest request;
    report::ReportWorker worker;
    std::uint64_t table = 0;
};
struct GenerateReportTableMulti {
    report::ReportRequest request;
    std::vector<report::ReportWorker> workers;
    std::uint64_t table = 0;
};
struct GenerateEventTable {};
struct GenerateReportFile {
    report::ReportRequest request;
    report::ReportWorker worker;
};
// One file per worker, written in turn; the files not written are told together at the end.
struct GenerateSeparateReports {
    std::vector<GenerateReportFile> files;
};
struct GenerateReportCombined {
    report::ReportRequest request;
    std::vector<report::ReportWorker> workers;
};
// The chosen workers by id; none stands for every worker. `check`, the number of the check asked
// for, goes back with its answer.
struct CheckDeviceTypes {
    std::chrono::year_month_day start_date{};
    std::chrono::year_month_day end_date{};
    std::vector<std::int64_t> worker_ids;
    std::uint64_t check = 0;
};
struct ExportDb {
    std::filesystem::path path;
};
struct ExportDbAnonymous {
    std::filesystem::path path;
};
struct CreateBackup {
    std::string kind;  // only used in log messages
};
struct ImportDb {
    std::filesystem::path path;
    bool keep_devices = false;
    bool backup_first = false;  // a backup "przed importem" first; the import stops without it
};
struct ExportWorkers {
    std::filesystem::path path;
};
struct ImportWorkers {
    std::filesystem::path path;
};
struct InsertMac {
    std::string mac;
    std::uint32_t model_number = 0;
    std::uint32_t connection = 0;
};
// A recorder of the devices view, whose rows count as of the read of the lists shown with them.
struct DeleteDevice {
    std::string mac;
    ListsRead read = 0;
};
struct UpdateAlias {
    std::string mac;
    std::string alias;
    // The alias popup's save this stores, told back with its outcome (alias_stored); 0: nobody waits.
    std::int32_t save = 0;
    bool in_recorder = false;  // the recorder took the alias already
};
struct RefreshModels {};
struct SetNameOrder {
    std::uint32_t name_order = 0;
};
struct Shutdown {};
// The events a deletion would take with it, counted for its confirmation.
struct CountWorkerEvents {
    ListedWorker worker;
};
struct CountDeviceEvents {
    std::string mac;
    ListsRead read = 0;
};

}  // namespace cmd

using DbCommand = std::variant<
    cmd::AddWorker, cmd::EditWorker, cmd::DeleteWorker, cmd::AddEvent,
    cmd::AddTag, cmd::AssignTag, cmd::EditEvent, cmd::DeleteTag,
    cmd::CheckAndDeleteTag, cmd::RegisterEvents, cmd::GetTagsForWorker,
    cmd::DeleteEvent, cmd::GenerateReportTable, cmd::GenerateReportTableMulti,
    cmd::GenerateEventTable, cmd::GenerateReportFile, cmd::GenerateReportCombined,
    cmd::CheckDeviceTypes, cmd::ExportDb, cmd::ExportDbAnonymous, cmd::CreateBackup,
    cmd::ImportDb, cmd::ExportWorkers, cmd::ImportWorkers, cmd::InsertMac,
    cmd::DeleteDevice, cmd::UpdateAlias, cmd::RefreshModels, cmd::SetNameOrder,
    cmd::Shutdown, cmd::CountWorkerEvents, cmd::CountDeviceEvents, cmd::GenerateSeparateReports>;

static_assert(std::variant_size_v<DbCommand> == 33);

}  // namespace quorv::db
