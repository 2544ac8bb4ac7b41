#pragma once

#include "db/sqlite.h"

namespace quorv::db {

// Rewrites schema objects that still name the temporary table `_cards_old` of an earlier rebuild so they
// name `cards`. True when the schema was rewritten: the caller must then open a new connection.
bool fix_cards_old_references(Database& db);

}  // namespace quorv::db
