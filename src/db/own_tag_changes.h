#pragma once

#include "db/db_command.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorv::db {

// What a tag is: stored or gone, and its worker's id (none: free).
struct TagState {
    bool stored = true;
    std::optional<std::int64_t> worker_id;

    bool operator==(const TagState&) const = default;
};

// The changes of tags the user made through this program, each noted with the read of the tags
// it came after. A list the user interface shows from an earlier read does not show them yet: a
// command that carries such a list's worker for a tag goes by the state the user's own changes
// since have left it in, so that the user's own change on its way is not taken for another
// program's.
class OwnTagChanges {
public:
    // Only the latest are kept: the user interface shows every read within moments.
    static constexpr std::size_t kKept = 1000;

    // A tag now in `state`, changed after the read `after`.
    void tag_changed(TagsRead after, std::string token, TagState state);
    // A worker deleted after the read `after`: his tags are free.
    void worker_deleted(TagsRead after, std::int64_t worker_id);

    // The tag as the list of the read `read` showed it, `listed`, once the changes made since apply.
    TagState state_after(std::string_view token, TagState listed, TagsRead read) const;
    // The worker's tag numbers as the list of the read `read` showed them, once the changes made
    // since apply.
    std::vector<std::string> tags_after(std::int64_t worker_id, std::vector<std::string> listed, TagsRead read) const;

private:
    struct TagChange {
        std::string token;
        TagState state;
    };
    struct WorkerDelete {
        std::int64_t worker_id = 0;
    };
    struct Change {
        TagsRead after = 0;
        std::variant<TagChange, WorkerDelete> what;
    };
    void note(Change change);

    std::deque<Change> changes_;
};

// What a tag command expects to find: the tag as listed, after the user's own changes since.
inline std::optional<TagState> expected_tag(const OwnTagChanges& own, std::string_view token,
                                            const std::optional<ListedOwner>& listed) {
    if (!listed) return std::nullopt;
    return own.state_after(token, TagState{true, listed->worker_id}, listed->read);
}

}  // namespace quorv::db
