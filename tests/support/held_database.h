#pragma once

// Another program holding quorv.db, as a database viewer with an unsaved change does: a second
// connection in an exclusive transaction from hold() until release(), which changes nothing. The
// database worker waits for the file for 5 s and then gives up the step.
#include "db/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace quorv::test {

class HeldDatabase {
public:
    explicit HeldDatabase(std::filesystem::path file) : file_(std::move(file)) {}

    void hold() {
        auto conn = db::Database::open(file_);
        ASSERT_TRUE(conn.ok()) << conn.error().message;
        auto begun = conn->exec("BEGIN EXCLUSIVE");
        ASSERT_TRUE(begun.ok()) << begun.error().message;
        holder_.emplace(std::move(*conn));
    }
    void release() { holder_.reset(); }

private:
    std::filesystem::path file_;
    std::optional<db::Database> holder_;
};

}  // namespace quorv::test
