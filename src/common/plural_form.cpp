#include "common/plural_form.h"

namespace quorv {

PluralForm polish_plural_form(std::int64_t count) {
    if (count == 1) return PluralForm::one;
    const std::int64_t units = count % 10;
    const std::int64_t tens = count % 100;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return PluralForm::few;
    return PluralForm::many;
}

}  // namespace quorv
