/*
 * Makes sheet names valid and distinct within one workbook: forbidden characters are replaced
 * first, then the name is cut, then it is numbered until its lower-cased form is new.
 */
#include "report/sheet_names.h"

#include "common/utf8.h"
#include "platform/unicode_case.h"

#include <cstddef>

namespace quorv::report {

namespace {

constexpr std::size_t kSheetNameBytes = 31;
constexpr std::string_view kForbidden = "[]:*?/\\";

std::string without_forbidden(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (kForbidden.find(c) != std::string_view::npos) c = '_';
    return out;
}

// At most `bytes` bytes of `name`, not starting or ending with an apostrophe.
std::string cut(const std::string& name, std::size_t bytes) {
    std::string out(utf8_prefix(name, bytes));
    if (!out.empty() && out.front() == '\'') out.front() = '_';
    if (!out.empty() && out.back() == '\'') out.back() = '_';
    return out;
}

}  // namespace

std::string SheetNames::take(std::string_view name) {
    const std::string valid = without_forbidden(name);
    std::string candidate = cut(valid, kSheetNameBytes);
    for (int number = 2; taken_.count(platform::to_lower(candidate)); ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        // Cuts the full valid name again, not the last candidate, so suffixes don't pile up; "
        // (2)" takes 4 bytes and leaves 27 for the name.
        candidate = cut(valid, kSheetNameBytes - suffix.size()) + suffix;
    }
    taken_.insert(platform::to_lower(candidate));
    return candidate;
}

}  // namespace quorv::report
