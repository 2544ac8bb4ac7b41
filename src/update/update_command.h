#pragma once

#include <string>

// The commands of the update thread while it is a stand-in that logs what it receives.
namespace quorv::stand_in {

// A command for a thread that does not exist yet: its name and what it is about.
struct LinkCommand {
    std::string name;
    std::string target;
};

using UpdateCommand = LinkCommand;

}  // namespace quorv::stand_in
