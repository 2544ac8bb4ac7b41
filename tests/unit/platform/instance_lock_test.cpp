/*
 * Takes named locks in a temporary folder and checks the three outcomes: acquired, held by
 * another, and unavailable.
 */
#include "platform/instance_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

using platform::InstanceLock;

TEST(InstanceLock, HeldUntilTheProcessEnds) {
    test::TempDir dir;
    EXPECT_EQ(platform::acquire_instance_lock(dir.path(), "TestLock"), InstanceLock::acquired);
    // The first call returned only a status, with nothing to release, so its lock still stands
    // here. Locks are told apart by name, so OtherLock is free.
    EXPECT_EQ(platform::acquire_instance_lock(dir.path(), "TestLock"), InstanceLock::held_by_other)
        << "a second holder, even in this process, is refused";
    EXPECT_EQ(platform::acquire_instance_lock(dir.path(), "OtherLock"), InstanceLock::acquired);
}

TEST(InstanceLock, UnusableFolderLeavesTheProgramUnguarded) {
    test::TempDir dir;
    EXPECT_EQ(platform::acquire_instance_lock(dir / "missing", "TestLock"), InstanceLock::unavailable);
    // The link's target does not exist.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "Linked");
    EXPECT_EQ(platform::acquire_instance_lock(dir.path(), "Linked"), InstanceLock::unavailable)
        << "a symbolic link in place of the lock file is not followed";
}

}  // namespace
}  // namespace quorv
