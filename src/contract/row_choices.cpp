/*
 * Takes a snapshot of the choices in the three tables and compares it with a later one, so a
 * caller can tell where the user chose in between.
 */
#include "contract/row_choices.h"

#include "contract/app_window.h"
#include "contract/shared_globals.h"

namespace quorv {

RowChoices row_choices(const SharedGlobals& globals) {
    return {globals.get<UiWorkers>().selected_worker_index_choices(),
            globals.get<UiTags>().selected_tag_index_choices(),
            globals.get<UiEvents>().selected_event_index_choices()};
}

RowChoices row_choices(const AppWindow* window) { return window ? row_choices(window->globals()) : RowChoices{}; }

// Each flag only says that the two values differ, not which row was chosen.
ChosenSince chosen_since(const SharedGlobals& globals, const RowChoices& before) {
    const RowChoices now = row_choices(globals);
    return {now.workers != before.workers, now.tags != before.tags, now.events != before.events};
}

}  // namespace quorv
