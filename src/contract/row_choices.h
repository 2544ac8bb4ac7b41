#pragma once

#include "records/row_choices.h"

namespace quorv {

class AppWindow;
class SharedGlobals;

// The rows the user has chosen so far in the workers, tags and events tables.
RowChoices row_choices(const SharedGlobals& globals);
// The same of the window's globals; none once the window is gone.
RowChoices row_choices(const AppWindow* window);

// The tables in which the user has chosen a row since `before` was taken.
struct ChosenSince {
    bool workers = false;
    bool tags = false;
    bool events = false;
};
ChosenSince chosen_since(const SharedGlobals& globals, const RowChoices& before);

}  // namespace quorv
