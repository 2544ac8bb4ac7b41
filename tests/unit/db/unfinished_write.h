#pragma once

// Another program's write into a database file, stopped in its middle: a child process (this test
// program run again) opens the file, begins a write in journal mode DELETE with a cache so small
// that pages go to the file before the commit, and never commits.
#include "sim/process/child_process.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quorv::test {

// Starts the writer running `write_sql` in a transaction and returns it once the write has reached
// the file: its -journal there and the file's bytes changed. It holds the file until it is killed.
std::unique_ptr<ChildProcess> start_unfinished_write(const std::filesystem::path& file, const std::string& write_sql,
                                                     const std::filesystem::path& output_folder);

// start_unfinished_write, the writer then killed: the journal it left beside the file has to be
// rolled back, and no one holds the file any more.
void cut_off_write(const std::filesystem::path& file, const std::string& write_sql,
                   const std::filesystem::path& output_folder);

}  // namespace quorv::test
