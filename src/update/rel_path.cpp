#include "update/rel_path.h"

namespace quorv::update {

bool rel_path_allowed(std::string_view rel_path) {
    if (rel_path.empty()) return false;
    if (rel_path.size() >= 2 && rel_path[1] == ':') return false;
    while (true) {
        const auto cut = rel_path.find_first_of("/\\");
        const std::string_view part = rel_path.substr(0, cut);
        if (part.empty() || part == "." || part == "..") return false;
        if (cut == std::string_view::npos) return true;
        rel_path.remove_prefix(cut + 1);
    }
}

}  // namespace quorv::update
