#pragma once

#include "common/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace quorv::db {

class Statement;

// Whether a step failed because another connection held the file past the wait (SQLITE_BUSY or
// SQLITE_LOCKED, also as an extended code).
bool is_busy(const Error& error);
// SQLite's word that a file is no database, or a damaged one.
bool is_damage(int code);

// One SQLite connection, used by one thread at a time. Move-only; closed when destroyed.
class Database {
public:
    // Opens (creating if missing) the file for reading and writing.
    static Result<Database> open(const std::filesystem::path& file);
    // Opens an existing file for reading only: the connection writes neither it nor its -wal.
    static Result<Database> open_read_only(const std::filesystem::path& file);
    static Result<Database> open_in_memory();

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs one or more statements separated by semicolons, without parameters.
    Status exec(const std::string& sql);
    // Compiles exactly one statement; parameters must be numbered (?1, ?2, ...).
    Result<Statement> prepare(std::string_view sql);

    std::string last_error() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    std::int64_t last_insert_rowid() const;
    // Whether a step waits for a file another connection holds (the usual wait) or fails at once.
    void wait_for_held_file(bool wait);
    bool waits_for_held_file() const { return waits_; }

    // For the few C API calls this wrapper does not cover (online backup).
    sqlite3* handle() const { return handle_; }

private:
    explicit Database(sqlite3* handle) : handle_(handle) {}
    static Result<Database> open_with_name(const std::string& name, int flags);
    void close();

    sqlite3* handle_ = nullptr;
    bool waits_ = true;
};

// While it lives, a step of the connection on a file another connection holds fails at once; the
// connection waits as before afterwards.
class NoWaitForHeldFile {
public:
    explicit NoWaitForHeldFile(Database& db) : db_(db), waited_(db.waits_for_held_file()) {
        db_.wait_for_held_file(false);
    }
    ~NoWaitForHeldFile() { db_.wait_for_held_file(waited_); }
    NoWaitForHeldFile(const NoWaitForHeldFile&) = delete;
    NoWaitForHeldFile& operator=(const NoWaitForHeldFile&) = delete;

private:
    Database& db_;
    bool waited_;
};

// One compiled statement. Move-only; finalized when destroyed.
// Getters read NULL as "" or 0; the optional getters tell NULL apart.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Status bind_text(int index, std::string_view value);
    Status bind_int64(int index, std::int64_t value);
    Status bind_double(int index, double value);
    Status bind_null(int index);

    // Binds by the value's type: text, integer, floating point, nullptr/nullopt or an optional of these.
    template <typename T>
    Status bind(int index, const T& value);
    // Binds ?1, ?2, ... in order.
    template <typename... Args>
    Status bind_all(const Args&... values);

    // True when a row is ready, false when the statement is done.
    Result<bool> step();
    // Steps until done, for statements that return no rows.
    Status run();
    // Makes the statement ready to run again; bindings stay.
    void reset();

    int column_count() const;
    bool is_null(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optional_text(int column) const;
    std::int64_t int64(int column) const;
    std::optional<std::int64_t> optional_int64(int column) const;
    double real(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Status check_bind(int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN on creation; ROLLBACK on destruction unless committed.
class Transaction {
public:
    static Result<Transaction> begin(Database& db);
    // BEGIN IMMEDIATE: takes the write lock at once, waiting for a file another connection holds
    // as a write would, so the reads inside wait for nothing.
    static Result<Transaction> begin_immediate(Database& db);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    Status commit();

private:
    explicit Transaction(Database& db) : db_(&db) {}

    Database* db_ = nullptr;
};

namespace detail {
template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};
template <typename T>
inline constexpr bool always_false = false;
}  // namespace detail

template <typename T>
Status Statement::bind(int index, const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
        return bind_null(index);
    } else if constexpr (detail::is_optional<T>::value) {
        return value ? bind(index, *value) : bind_null(index);
    } else if constexpr (std::is_same_v<T, bool>) {
        return bind_int64(index, value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T>) {
        return bind_int64(index, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return bind_double(index, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return bind_text(index, std::string_view(value));
    } else {
        static_assert(detail::always_false<T>, "no SQLite binding for this type");
    }
}

template <typename... Args>
Status Statement::bind_all(const Args&... values) {
    Status status;
    int index = 0;
    ((status = status.ok() ? bind(++index, values) : status), ...);
    return status;
}

}  // namespace quorv::db
