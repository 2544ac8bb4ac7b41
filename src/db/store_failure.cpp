#include "db/store_failure.h"

namespace quorv::db {

std::string refusal_message(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return {};
        case Refusal::EmptyLastName: return "Last name cannot be empty";
        case Refusal::WorkerNotFound: return "Worker not found";
    }
    return {};
}

}  // namespace quorv::db
