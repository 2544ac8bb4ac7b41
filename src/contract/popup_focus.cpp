#include "contract/popup_focus.h"

#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

namespace quorv {
namespace {

// The popup's own item: the parent of its content item.
QQuickItem* frame_of(const QObject* popup) {
    auto* content = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
    return content ? content->parentItem() : nullptr;
}

bool holds(const QQuickItem* frame, const QQuickItem* item) {
    return frame && item && (frame == item || frame->isAncestorOf(item));
}

// No control has the focus: the window's content holds it (as after a popup closed), or nothing.
bool on_nothing(const QQuickWindow* window) {
    const QQuickItem* focus = window->activeFocusItem();
    return !focus || focus == window->contentItem();
}

bool can_take_focus(const QQuickItem* control, const QQuickWindow* window) {
    return control && control->window() == window && control->isVisible() && control->isEnabled();
}

Qt::FocusReason focus_reason_of(const QQuickItem* control) {
    const QVariant reason = control->property("focusReason");  // controls keep it; plain items do not
    return reason.isValid() ? static_cast<Qt::FocusReason>(reason.toInt()) : Qt::OtherFocusReason;
}

}  // namespace

void PopupFocus::opening(QObject* popup, QQuickItem* page) {
    open_.erase(std::remove_if(open_.begin(), open_.end(), [](const Opened& o) { return !o.popup; }), open_.end());
    if (!popup || !page || !page->window()) return;
    Opened opened{popup, frame_of(popup), {}, page};
    QQuickItem* focus = page->window()->activeFocusItem();
    if (!on_nothing(page->window())) {
        opened.openers.push_back({focus, focus_reason_of(focus)});
        const auto under =
            std::find_if(open_.begin(), open_.end(), [&](const Opened& o) { return holds(o.frame, focus); });
        if (under != open_.end())
            opened.openers.insert(opened.openers.end(), under->openers.begin(), under->openers.end());
    }
    open_.push_back(std::move(opened));
}

void PopupFocus::closed(QObject* popup) {
    const auto found = std::find_if(open_.begin(), open_.end(), [&](const Opened& o) { return o.popup == popup; });
    if (found == open_.end()) return;
    const Opened opened = *found;
    open_.erase(found);
    give_back(opened);
}

void PopupFocus::give_back(const Opened& opened) {
    QQuickWindow* window = opened.page ? opened.page->window() : nullptr;
    if (!window || opened.openers.empty()) return;
    if (!on_nothing(window) && !holds(opened.frame, window->activeFocusItem())) return;  // another popup has it
    for (const Opener& opener : opened.openers) {
        if (!can_take_focus(opener.control, window)) continue;
        opener.control->forceActiveFocus(opener.reason);
        if (opener.control->hasActiveFocus()) {
            watch(opener.control, opened.page, opener.reason);
            return;
        }
    }
    give_first_control(opened.page, opened.openers.front().reason);
}

void PopupFocus::watch(QQuickItem* control, QQuickItem* page, Qt::FocusReason reason) {
    disconnect(watch_focus_);
    disconnect(watch_gone_);
    watched_ = control;
    watched_page_ = page;
    watched_reason_ = reason;
    // Checked once the change is done: a disabled control loses the focus before it reads disabled.
    auto check_later = [this] { QTimer::singleShot(0, this, &PopupFocus::check_watched); };
    watch_focus_ = connect(control, &QQuickItem::activeFocusChanged, this, [check_later](bool has) {
        if (!has) check_later();
    });
    watch_gone_ = connect(control, &QObject::destroyed, this, check_later);
}

void PopupFocus::check_watched() {
    disconnect(watch_focus_);
    disconnect(watch_gone_);
    QQuickWindow* window = watched_page_ ? watched_page_->window() : nullptr;
    if (!window || !on_nothing(window) || can_take_focus(watched_, window)) return;
    give_first_control(watched_page_, watched_reason_);
}

void PopupFocus::give_first_control(QQuickItem* page, Qt::FocusReason reason) {
    QQuickItem* first = page->nextItemInFocusChain(true);
    if (first && page->isAncestorOf(first)) first->forceActiveFocus(reason);
}

}  // namespace quorv
