#include "ui_update/worker_choice.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(WorkerChoice, ChosenIdsUpToTheShorterListAndNeverBelowZero) {
    EXPECT_EQ(chosen_worker_ids({1, 0, 1}, {7, 9, 12}), (std::vector<std::int64_t>{7, 12}));
    EXPECT_EQ(chosen_worker_ids({1, 1, 1, 1}, {7, -1}), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(chosen_worker_ids({1}, {7, 9}), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(chosen_worker_ids({2, 1}, {7, 9}), (std::vector<std::int64_t>{9}));
}

TEST(WorkerChoice, FlagsStandWhereTheChosenIdsStandNow) {
    EXPECT_EQ(flags_choosing({9, 12}, {12, 4, 9}), (QList<int>{1, 0, 1}));
    EXPECT_EQ(flags_choosing({9, 40}, {12, 4, 9}), (QList<int>{0, 0, 1})) << "an id not listed chooses nothing";
    EXPECT_EQ(flags_choosing({}, {12, 4}), (QList<int>{0, 0}));
    EXPECT_EQ(flags_choosing({9}, {}), QList<int>{});
}

}  // namespace
}  // namespace quorv
