#pragma once

#include <functional>
#include <utility>

namespace quorv {

template <class Signature>
class Callback;

// A slot for one handler of a callback that the views raise and the logic handles.
// Registering again replaces the handler; raising without one returns R{}.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    void set(Handler handler) { handler_ = std::move(handler); }
    bool has_handler() const { return static_cast<bool>(handler_); }

    R operator()(Args... args) const {
        if (!handler_) return R{};
        return handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace quorv
