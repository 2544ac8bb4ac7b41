/*
 * Wraps SQLite's C API so that failures come back as Error values and destructors free the
 * handles. A Database compiles SQL into a Statement, which is bound, stepped and then read column
 * by column; a Transaction sends BEGIN, COMMIT and ROLLBACK through exec of the same connection. A
 * Transaction keeps the address of its Database object, which must therefore neither move nor die
 * before it, while a Statement keeps only the raw handles.
 */
#include "db/sqlite.h"

#include <sqlite3.h>

#include <cctype>
#include <string>

namespace quorv::db {
namespace {

// Call it straight after the failing call: SQLite keeps one message and code per connection, and
// the next call on it may replace them.
Error error_of(sqlite3* db) { return Error{.message = sqlite3_errmsg(db), .library_code = sqlite3_extended_errcode(db)}; }

// Semicolons count as blanks, so the " ;" left after "SELECT 1; ;" is accepted; a trailing comment
// is not blank.
bool only_blanks(const char* text) {
    for (; *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
    return true;
}

// "?1".."?N" is the only parameter form the program writes: no plain "?", no names, no gaps.
bool has_only_numbered_parameters(sqlite3_stmt* stmt) {
    // The count is the highest parameter number, not how many are used: for "?1, ?3" it is 3, and
    // number 2 has no name, which is how a gap is found.
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (!name || name[0] != '?' || std::to_string(i) != name + 1) return false;
    }
    return true;
}

}  // namespace

bool is_busy(const Error& error) {
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = error.library_code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool is_damage(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

// ---- Database ----

namespace {
constexpr int busy_timeout_ms = 5000;
}  // namespace

Result<Database> Database::open_with_name(const std::string& name, int flags) {
    sqlite3* handle = nullptr;
    // A connection belongs to one thread, so SQLite's per-call locking is left out.
    const int code = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle, which has to be closed, and its message must be
    // copied before that. Without memory for a handle it is null: the text then comes from the
    // code, and closing null does nothing.
    if (code != SQLITE_OK) {
        Error error{.message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code), .library_code = code};
        sqlite3_close(handle);
        return error;
    }
    // From here on, calls return extended codes, so the code that exec puts into an Error tells
    // the exact cause too.
    sqlite3_extended_result_codes(handle, 1);
    // Another connection to the file (a backup, a viewer the user opened) holds its lock only
    // briefly: wait for it rather than fail the write.
    sqlite3_busy_timeout(handle, busy_timeout_ms);
    return Database(handle);
}

Result<Database> Database::open(const std::filesystem::path& file) {
    return open_with_name(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Result<Database> Database::open_read_only(const std::filesystem::path& file) {
    return open_with_name(file.string(), SQLITE_OPEN_READONLY);
}

void Database::wait_for_held_file(bool wait) {
    // A timeout of 0 removes the busy handler, so a held lock gives SQLITE_BUSY at once.
    sqlite3_busy_timeout(handle_, wait ? busy_timeout_ms : 0);
    waits_ = wait;
}

Result<Database> Database::open_in_memory() {
    return open_with_name(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Database::Database(Database&& other) noexcept : handle_(other.handle_), waits_(other.waits_) {
    // The null handle keeps the destructor of the moved-from object from closing the connection
    // that now belongs here.
    other.handle_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        waits_ = other.waits_;
        other.handle_ = nullptr;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close() {
    // With statements still unfinalized, close_v2 puts off the real close until the last of them
    // is finalized, so a Statement may be destroyed after its Database.
    if (handle_) sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

Status Database::exec(const std::string& sql) {
    char* message = nullptr;
    // Stops at the first statement that fails. Earlier ones keep their effect, and a transaction
    // begun in the same text may still be open, so the caller has to roll it back.
    const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    if (code == SQLITE_OK) return {};
    Error error{.message = message ? message : sqlite3_errmsg(handle_), .library_code = code};
    // SQLite allocated the message, so it is freed here, after the Error has taken its copy;
    // freeing null does nothing.
    sqlite3_free(message);
    return error;
}

Result<Statement> Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    const int code = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (code != SQLITE_OK) return error_of(handle_);
    // Takes ownership before the checks below, so that each early return finalizes the statement.
    Statement statement(handle_, stmt);
    // Text of blanks or comments alone compiles without an error but gives no statement.
    if (!stmt) return Error{"empty statement"};
    // The tail points into the caller's text; the copy adds the terminating zero that only_blanks
    // stops at.
    const std::string rest(tail, sql.data() + sql.size());
    if (!only_blanks(rest.c_str())) return Error{"more than one statement in one prepare"};
    if (!has_only_numbered_parameters(stmt)) return Error{"only numbered parameters (?1, ?2, ...) are allowed"};
    return statement;
}

std::string Database::last_error() const { return sqlite3_errmsg(handle_); }

// Other kinds of statement leave the count as it was, so after a SELECT it still tells of the
// earlier change.
std::int64_t Database::changes() const { return sqlite3_changes64(handle_); }

std::int64_t Database::last_insert_rowid() const { return sqlite3_last_insert_rowid(handle_); }

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Status Statement::check_bind(int code) {
    if (code == SQLITE_OK) return {};
    return error_of(db_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the value may be a temporary.
Status Statement::bind_text(int index, std::string_view value) {
    return check_bind(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

Status Statement::bind_int64(int index, std::int64_t value) {
    return check_bind(sqlite3_bind_int64(stmt_, index, value));
}

Status Statement::bind_double(int index, double value) { return check_bind(sqlite3_bind_double(stmt_, index, value)); }

Status Statement::bind_null(int index) { return check_bind(sqlite3_bind_null(stmt_, index)); }

Result<bool> Statement::step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    return error_of(db_);
}

Status Statement::run() {
    for (;;) {
        auto row = step();
        if (!row) return row.error();
        if (!*row) return {};
    }
}

// The result is ignored because sqlite3_reset only repeats the error of the last step, which step
// has already returned. Resetting a half-read SELECT also ends its hold on the file.
void Statement::reset() { sqlite3_reset(stmt_); }

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

// Ask before reading the same column with another getter: a type conversion there leaves SQLite's
// answer undefined.
bool Statement::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
    // The text is fetched before its size, since this call may convert the value to UTF-8 and the
    // size must be that of the converted text. Taking the size also keeps zero bytes inside the
    // text.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!data) return {};
    return std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> Statement::optional_text(int column) const {
    if (is_null(column)) return std::nullopt;
    return text(column);
}

std::int64_t Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::int64_t> Statement::optional_int64(int column) const {
    if (is_null(column)) return std::nullopt;
    return int64(column);
}

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

// ---- Transaction ----

Result<Transaction> Transaction::begin(Database& db) {
    // A plain BEGIN takes no lock yet, so a later read or write can still find the file busy. When
    // it fails, no Transaction exists and nothing is rolled back.
    if (auto status = db.exec("BEGIN"); !status) return status.error();
    return Transaction(db);
}

Result<Transaction> Transaction::begin_immediate(Database& db) {
    if (auto status = db.exec("BEGIN IMMEDIATE"); !status) return status.error();
    return Transaction(db);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

Transaction::~Transaction() {
    // A destructor cannot report a failure, and SQLite may already have rolled back by itself
    // after a severe error, in which case this ROLLBACK merely fails.
    if (db_) (void)db_->exec("ROLLBACK");
}

Status Transaction::commit() {
    if (!db_) return Error{"transaction already finished"};
    Status status = db_->exec("COMMIT");
    // Only a successful COMMIT disarms the destructor. After a busy one the transaction stays
    // open, so the caller may commit again or let the destructor undo it.
    if (status) db_ = nullptr;
    return status;
}

}  // namespace quorv::db
