#pragma once

#include <cstdint>

// Which of the three Polish forms a noun takes after a number.
namespace quorv {

enum class PluralForm { one, few, many };

// 1 takes `one` ("zdarzenie"); 2-4, 22-24, 32-34, ... but not 12-14 take `few` ("zdarzenia");
// every other count, 0 included, takes `many` ("zdarzeń").
PluralForm polish_plural_form(std::int64_t count);

}  // namespace quorv
