#pragma once

#include "records/fetched_event.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorv::test {

// Downloaded events handed from the test to its children: one line each, the fields
// separated by tabs (none of them holds a tab or a line break).
inline void write_events(const std::filesystem::path& file, const std::vector<FetchedEvent>& events) {
    std::ofstream out(file, std::ios::binary);
    for (const auto& e : events) out << e.occurred_at << '\t' << e.event_marker << '\t' << e.event_type << '\t' << e.token << '\n';
}

inline std::vector<FetchedEvent> read_events(const std::filesystem::path& file) {
    std::vector<FetchedEvent> events;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        FetchedEvent& e = events.emplace_back();
        std::getline(fields, e.occurred_at, '\t');
        std::getline(fields, e.event_marker, '\t');
        std::getline(fields, e.event_type, '\t');
        std::getline(fields, e.token);
    }
    return events;
}

}  // namespace quorv::test
