#pragma once

#include "app/records.h"
#include "db/db_ui_sink.h"
#include "db/card_row.h"
#include "db/sqlite.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorv::db {

// Tag numbers per worker display name.
using TagsByWorker = std::map<std::string, std::vector<std::string>>;

// The database worker's state, lent to every command.
struct DbWorkerState {
    Database conn;
    std::uint32_t name_order = 0;
    std::vector<Event> events;  // of the last successful reload
    std::shared_ptr<DbUiSink> ui;
    std::vector<Worker> workers;
    std::vector<CardRow> cards;
    std::vector<std::string> names;  // display names in `name_order`
    TagsByWorker tags_by_worker;
    // The user's Documents folder: the database lies in its "Brannomark" folder, backups below it.
    std::filesystem::path documents;
    // Set by a command after which the worker cannot go on (the live file could not be reopened).
    bool stop_requested = false;
};

}  // namespace quorv::db
