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

// The changes of workers and tags the user made through this program, each noted with the read of
// the lists it came after. A list the user interface shows from an earlier read does not show them
// yet: a command that carries such a list's state of a tag or a worker goes by the state the user's
// own changes since have left it in, so that the user's own change on its way is not taken for
// another program's.
class OwnChanges {
public:
    // Only the latest are kept: the user interface shows every read within moments.
    static constexpr std::size_t kKept = 1000;

    // A tag now in `state`, changed after the read `after`.
    void tag_changed(ListsRead after, std::string token, TagState state);
    // A worker deleted after the read `after`: his tags are free.
    void worker_deleted(ListsRead after, std::int64_t worker_id);
    // A worker given the texts `texts` after the read `after`.
    void worker_edited(ListsRead after, std::int64_t worker_id, WorkerTexts texts);

    // The tag as the list of the read `read` showed it, `listed`, once the changes made since apply.
    TagState state_after(std::string_view token, TagState listed, ListsRead read) const;
    // The worker's tag numbers as the list of the read `read` showed them, once the changes made
    // since apply.
    std::vector<std::string> tags_after(std::int64_t worker_id, std::vector<std::string> listed, ListsRead read) const;
    // The worker's texts as the list of the read `read` showed them, once the changes made since
    // apply; none once the user's own delete took him.
    std::optional<WorkerTexts> texts_after(std::int64_t worker_id, WorkerTexts listed, ListsRead read) const;

private:
    struct TagChange {
        std::string token;
        TagState state;
    };
    struct WorkerDelete {
        std::int64_t worker_id = 0;
    };
    struct WorkerEdit {
        std::int64_t worker_id = 0;
        WorkerTexts texts;
    };
    struct Change {
        ListsRead after = 0;
        std::variant<TagChange, WorkerDelete, WorkerEdit> what;
    };
    void note(Change change);

    std::deque<Change> changes_;
};

// What a tag command expects to find: the tag as listed, after the user's own changes since.
inline std::optional<TagState> expected_tag(const OwnChanges& own, std::string_view token,
                                            const std::optional<ListedOwner>& listed) {
    if (!listed) return std::nullopt;
    return own.state_after(token, TagState{true, listed->worker_id}, listed->read);
}

// What a worker command expects to find: the worker as listed, with the texts of the user's own
// edits since; none once the user's own delete took him.
inline std::optional<ListedWorker> expected_worker(const OwnChanges& own, ListedWorker listed) {
    auto texts = own.texts_after(listed.id, std::move(listed.texts), listed.read);
    if (!texts) return std::nullopt;
    listed.texts = std::move(*texts);
    return listed;
}

}  // namespace quorv::db
