/*
 * Tells known tags from new ones and moves the selection to a known one. Knowledge is judged on
 * all tags but selection on the visible rows, so a known tag may select nothing. The path runs
 * from tag text to tag row, then by worker id to the worker's row.
 */
#include "contract/known_tag.h"

#include "contract/shared_globals.h"

#include <cstdint>
#include <optional>

namespace quorv {
namespace {

// Empty text is blank too, since nothing is found in it.
bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

bool is_new_tag(const SharedGlobals& globals, const std::string& tag) {
    for (const UiTagRow& row : globals.get<UiTags>().get_all_tags().rows()) {
        if (row.tag == tag) {
            select_tag_and_worker(globals, tag);
            return false;
        }
    }
    return true;
}

void select_tag_and_worker(const SharedGlobals& globals, const std::string& tag, ChosenSince kept) {
    auto& tags = globals.get<UiTags>();
    const auto& visible_tags = tags.get_visible_tags().rows();
    std::optional<std::int64_t> worker;
    for (std::size_t i = 0; i < visible_tags.size(); ++i) {
        if (visible_tags[i].tag != tag) continue;
        // A kept tag selection skips only this step; the worker is still looked up for the other
        // table.
        if (!kept.tags) tags.show_selected_tag_index(static_cast<int>(i));
        // A row with a blank worker name counts as having no worker, whatever its id holds.
        if (!is_blank(visible_tags[i].worker)) worker = visible_tags[i].worker_id;
        break;
    }
    if (!worker || kept.workers) return;
    auto& workers = globals.get<UiWorkers>();
    const auto& visible_workers = workers.get_visible_workers().rows();
    for (std::size_t i = 0; i < visible_workers.size(); ++i) {
        if (visible_workers[i].id == *worker) {
            workers.show_selected_worker_index(static_cast<int>(i));
            return;
        }
    }
}

}  // namespace quorv
