#include "platform/rights_calls.h"

namespace quorv::platform {

RightsCalls& rights_calls() {
    static RightsCalls calls;
    return calls;
}

}  // namespace quorv::platform
