#pragma once

namespace quorv {

// One callable from several lambdas, for std::visit over a variant.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace quorv
