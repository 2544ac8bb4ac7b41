#include "db/sql_identifiers.h"

#include "db/schema.h"

#include <cctype>

namespace quorv::db {
namespace {

// Letters, digits, "_", "$" and every byte of a multi-byte UTF-8 letter, as SQLite reads a bare word.
bool in_word(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || c == '$' || byte >= 0x80;
}

// One past the quote that closes the one at `open`; a doubled closing quote (but in []) is part of
// the text. The end of the text when it is never closed.
std::size_t after_quoted(std::string_view sql, std::size_t open, char close) {
    for (std::size_t i = open + 1; i < sql.size(); ++i) {
        if (sql[i] != close) continue;
        if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// One past the comment that starts at `start`, or `start` when none does.
std::size_t after_comment(std::string_view sql, std::size_t start) {
    if (sql.substr(start, 2) == "--") {
        const auto end = sql.find('\n', start);
        return end == std::string_view::npos ? sql.size() : end + 1;
    }
    if (sql.substr(start, 2) == "/*") {
        const auto end = sql.find("*/", start + 2);
        return end == std::string_view::npos ? sql.size() : end + 2;
    }
    return start;
}

char closing_quote(char c) {
    switch (c) {
        case '"': return '"';
        case '`': return '`';
        case '[': return ']';
        default: return '\0';
    }
}

}  // namespace

std::string rename_identifier(std::string_view sql, std::string_view from, std::string_view to) {
    const std::string wanted = name_as_compared(from);
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        std::size_t end = after_comment(sql, i);
        if (end != i) {
            out.append(sql.substr(i, end - i));
        } else if (c == '\'') {
            end = after_quoted(sql, i, '\'');
            out.append(sql.substr(i, end - i));
        } else if (const char close = closing_quote(c)) {
            end = after_quoted(sql, i, close);
            const bool closed = end - i >= 2 && sql[end - 1] == close;
            if (closed && name_as_compared(sql.substr(i + 1, end - i - 2)) == wanted)
                out.append(1, c).append(to).append(1, close);
            else
                out.append(sql.substr(i, end - i));
        } else if (in_word(c)) {
            end = i + 1;
            while (end < sql.size() && in_word(sql[end])) ++end;
            const std::string_view word = sql.substr(i, end - i);
            out.append(name_as_compared(word) == wanted ? to : word);
        } else {
            end = i + 1;
            out += c;
        }
        i = end;
    }
    return out;
}

std::string quote_identifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace quorv::db
