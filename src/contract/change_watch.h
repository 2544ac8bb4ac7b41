#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace quorv {

// A deferred, coalesced change handler: after touch(), at the next turn of the event
// loop, it compares the watched value with the one it saw last and runs `changed` only
// when they differ. Several touches before that turn give one comparison.
template <class T>
class ChangeWatch {
public:
    ChangeWatch(QObject* context, std::function<T()> read, std::function<void()> changed)
        : context_(context), read_(std::move(read)), changed_(std::move(changed)), seen_(read_()) {}

    void touch() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(context_, [this] { check(); }, Qt::QueuedConnection);
    }

private:
    void check() {
        pending_ = false;
        T now = read_();
        if (now == seen_) return;
        seen_ = std::move(now);
        changed_();
    }

    QObject* context_;
    std::function<T()> read_;
    std::function<void()> changed_;
    T seen_;
    bool pending_ = false;
};

}  // namespace quorv
