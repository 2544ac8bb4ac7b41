#pragma once

#include <nlohmann/json.hpp>

namespace quorv {

class UiTexts;

// Writes every public text and every list of `texts` from language data: a text takes
// the string value of its key, else the empty text; a list takes the strings of its
// key's array, in order, else nothing. The private texts stay as they are.
void apply_texts(UiTexts& texts, const nlohmann::json& data);

}  // namespace quorv
