#pragma once

#include <string>
#include <string_view>

namespace quorv::db {

// The SQL text with every identifier that is `from` (compared as SQLite compares names, bare or in
// "", [] or `` quotes) written as `to`, in the same quotes. Words that only contain it, string
// literals and comments stay as they are.
std::string rename_identifier(std::string_view sql, std::string_view from, std::string_view to);

// The name as a quoted SQL identifier: in "", a " inside doubled.
std::string quote_identifier(std::string_view name);

}  // namespace quorv::db
