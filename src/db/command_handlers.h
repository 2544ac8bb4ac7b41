#pragma once

#include "common/result.h"
#include "db/db_command.h"
#include "db/db_worker_state.h"

// One handler per database command, run on the worker thread with the worker's state. A returned
// error is one the command could not go on after (most often: the UI can no longer take a post);
// every other failure is logged by the command itself.
namespace quorv::db {

// worker_tag_commands.cpp
Status handle(const cmd::AddWorker& command, DbWorkerState& state);
Status handle(const cmd::EditWorker& command, DbWorkerState& state);
Status handle(const cmd::DeleteWorker& command, DbWorkerState& state);
Status handle(const cmd::AddTag& command, DbWorkerState& state);
Status handle(const cmd::AssignTag& command, DbWorkerState& state);
Status handle(const cmd::DeleteTag& command, DbWorkerState& state);
Status handle(const cmd::CheckAndDeleteTag& command, DbWorkerState& state);
Status handle(const cmd::GetTagsForWorker& command, DbWorkerState& state);

// event_commands.cpp
Status handle(const cmd::AddEvent& command, DbWorkerState& state);
Status handle(const cmd::EditEvent& command, DbWorkerState& state);
Status handle(const cmd::DeleteEvent& command, DbWorkerState& state);
Status handle(const cmd::RegisterEvents& command, DbWorkerState& state);

// recorder_commands.cpp
Status handle(const cmd::InsertMac& command, DbWorkerState& state);
Status handle(const cmd::DeleteDevice& command, DbWorkerState& state);
Status handle(const cmd::UpdateAlias& command, DbWorkerState& state);

// state_commands.cpp
Status handle(const cmd::GenerateEventTable& command, DbWorkerState& state);
Status handle(const cmd::RefreshModels& command, DbWorkerState& state);
Status handle(const cmd::SetNameOrder& command, DbWorkerState& state);
Status handle(const cmd::Shutdown& command, DbWorkerState& state);

// report_commands.cpp
Status handle(const cmd::GenerateReportTable& command, DbWorkerState& state);
Status handle(const cmd::GenerateReportTableMulti& command, DbWorkerState& state);
Status handle(const cmd::GenerateReportFile& command, DbWorkerState& state);
Status handle(const cmd::GenerateSeparateReports& command, DbWorkerState& state);
Status handle(const cmd::GenerateReportCombined& command, DbWorkerState& state);
Status handle(const cmd::CheckDeviceTypes& command, DbWorkerState& state);

// transfer_commands.cpp
Status handle(const cmd::ExportDb& command, DbWorkerState& state);
Status handle(const cmd::ExportDbAnonymous& command, DbWorkerState& state);
Status handle(const cmd::CreateBackup& command, DbWorkerState& state);
Status handle(const cmd::ImportDb& command, DbWorkerState& state);
Status handle(const cmd::ExportWorkers& command, DbWorkerState& state);
Status handle(const cmd::ImportWorkers& command, DbWorkerState& state);

// deletion_counts.cpp
Status handle(const cmd::CountWorkerEvents& command, DbWorkerState& state);
Status handle(const cmd::CountDeviceEvents& command, DbWorkerState& state);

// Runs the command's handler.
Status handle_db_command(const DbCommand& command, DbWorkerState& state);

}  // namespace quorv::db
