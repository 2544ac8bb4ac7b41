#pragma once

// Another program holding quorv.db: a second connection in a transaction from hold() until
// release(), which changes nothing once released. The database worker waits for the file for 5 s
// and then gives up the step. The holder's process loses its locks on the file for other
// processes when it closes the file opened in any other way (read_file): read it before the hold.
#include "db/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace quorv::test {

enum class Hold {
    exclusive,       // BEGIN EXCLUSIVE: reads and writes refused
    unsaved_change,  // BEGIN IMMEDIATE and one write, as a viewer with an unsaved change: reads go on, writes refused
};

inline std::ostream& operator<<(std::ostream& out, Hold hold) {
    return out << (hold == Hold::exclusive ? "exclusive" : "unsaved_change");
}
inline constexpr Hold kHolds[] = {Hold::exclusive, Hold::unsaved_change};
// The name of a case of a test parameterised over the holds.
inline std::string hold_name(const ::testing::TestParamInfo<Hold>& info) {
    return info.param == Hold::exclusive ? "Exclusive" : "UnsavedChange";
}

class HeldDatabase {
public:
    explicit HeldDatabase(std::filesystem::path file) : file_(std::move(file)) {}

    void hold() { hold(Hold::exclusive); }
    void hold(Hold how) {
        auto conn = db::Database::open(file_);
        ASSERT_TRUE(conn.ok()) << conn.error().message;
        const char* sql = how == Hold::exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE; CREATE TABLE unsaved_change (x)";
        auto begun = conn->exec(sql);
        ASSERT_TRUE(begun.ok()) << begun.error().message;
        holder_.emplace(std::move(*conn));
    }
    void release() { holder_.reset(); }
    // The holder's connection while held, which sees the file as the holder does.
    db::Database* connection() { return holder_ ? &*holder_ : nullptr; }

private:
    std::filesystem::path file_;
    std::optional<db::Database> holder_;
};

}  // namespace quorv::test
