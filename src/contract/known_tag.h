#pragma once

#include "contract/row_choices.h"

#include <string>

namespace quorv {

class SharedGlobals;

// A tag read outside a download: new (offer to enrol it) or known (show it). UI thread only.

// True when no row of UiTags.all_tags has exactly this tag text; a known tag is selected first.
bool is_new_tag(const SharedGlobals& globals, const std::string& tag);

// Selects the tag's row in UiTags.visible_tags and, when it has a worker, that worker's row of
// UiWorkers.visible_workers (found by id). A tag not shown selects nothing; a table marked in
// `kept` (the user has chosen a row there since) keeps its selection.
void select_tag_and_worker(const SharedGlobals& globals, const std::string& tag, ChosenSince kept = {});

}  // namespace quorv
