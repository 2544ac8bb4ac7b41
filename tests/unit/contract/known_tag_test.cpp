// A tag read outside a download is known when the tags list has it: its row and its worker's are
// selected.
#include "contract/known_tag.h"
#include "contract/shared_globals.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

struct KnownTag : ::testing::Test {
    SharedGlobals globals;
    UiTags& tags = globals.get<UiTags>();
    UiWorkers& workers = globals.get<UiWorkers>();

    // The tag of the second of two workers named Anna Nowak.
    void SetUp() override {
        tags.set_all_tags(
            {{"00AABBCC01", "Anna Nowak", false, 5}, {"00AABBCC02", " ", false, 6}, {"00AABBCC03", "Jan Lis", false, 7}});
        tags.set_visible_tags({{"00AABBCC01", "Anna Nowak", false, 5}, {"00AABBCC02", " ", false, 6}});
        const auto worker = [](std::int64_t id, const char* name) {
            UiWorkerRow row;
            row.id = id;
            row.full_name = name;
            return row;
        };
        workers.set_visible_workers({worker(3, "Ewa Lis"), worker(4, "Anna Nowak"), worker(5, "Anna Nowak")});
    }
};

TEST_F(KnownTag, KnownTagSelectsItsRowAndTheRowOfItsOwnWorker) {
    EXPECT_FALSE(is_new_tag(globals, "00AABBCC01"));
    EXPECT_EQ(tags.get_selected_tag_index(), 0);
    EXPECT_EQ(workers.get_selected_worker_index(), 2);
}

TEST_F(KnownTag, BlankWorkerSelectsOnlyTheTag) {
    EXPECT_FALSE(is_new_tag(globals, "00AABBCC02"));
    EXPECT_EQ(tags.get_selected_tag_index(), 1);
    EXPECT_EQ(workers.get_selected_worker_index(), -1);
}

TEST_F(KnownTag, FilteredOutTagIsKnownButSelectsNothing) {
    EXPECT_FALSE(is_new_tag(globals, "00AABBCC03"));
    EXPECT_EQ(tags.get_selected_tag_index(), -1);
    EXPECT_EQ(workers.get_selected_worker_index(), -1);
}

TEST_F(KnownTag, OtherLetterCaseIsANewTag) {
    EXPECT_TRUE(is_new_tag(globals, "00aabbcc01"));
    EXPECT_EQ(tags.get_selected_tag_index(), -1);
}

}  // namespace
}  // namespace quorv
