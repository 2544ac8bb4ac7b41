#pragma once

#include "db/sqlite.h"

namespace quorv::db {

// Rewrites the references to `_cards_old`, the temporary table of an earlier rebuild, in the other
// objects of the schema so they name `cards`; that table itself, if still there, stays as it is.
// True when the schema was rewritten: the caller must then open a new connection.
bool fix_cards_old_references(Database& db);

}  // namespace quorv::db
