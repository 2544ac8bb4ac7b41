/*
 * Returns keyboard focus to a sensible control when a popup closes or the focused control stops
 * being usable. For each popup, opening records the control that had focus, and closed tries to
 * hand focus back to it. Separately, focus changes in the followed window are watched, and a loss
 * is judged on a later event loop turn. Both paths fall back to the rest item. opening has to run
 * before the popup takes the focus, or the wrong opener is recorded.
 */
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

// Popups, and the lists of combo boxes, lie in the window's overlay.
bool in_overlay(const QQuickItem* item) {
    for (const QQuickItem* above = item; above; above = above->parentItem())
        if (above->inherits("QQuickOverlay")) return true;
    return false;
}

// No control has the focus: the window's content holds it (as after a popup closed), or nothing.
bool on_nothing(const QQuickWindow* window) {
    // Focus resting on the content item counts as none, so callers can treat both cases alike.
    const QQuickItem* focus = window->activeFocusItem();
    return !focus || focus == window->contentItem();
}

bool can_take_focus(const QQuickItem* control, const QQuickWindow* window) {
    return control && control->window() == window && control->isVisible() && control->isEnabled();
}

bool acts_at_once(const QQuickItem* control) { return control->property("acts_at_once").toBool(); }

Qt::FocusReason focus_reason_of(const QQuickItem* control) {
    const QVariant reason = control->property("focusReason");  // controls keep it; plain items do not
    return reason.isValid() ? static_cast<Qt::FocusReason>(reason.toInt()) : Qt::OtherFocusReason;
}

}  // namespace

void PopupFocus::set_rest(QQuickItem* rest) {
    if (rest_ == rest) return;
    // Ends the link to the previous rest item, whose window changes must no longer steer which
    // window is followed.
    disconnect(follow_rest_window_);
    rest_ = rest;
    if (rest) {
        follow(rest->window());
        follow_rest_window_ = connect(rest, &QQuickItem::windowChanged, this, &PopupFocus::follow);
    }
    emit rest_changed();
}

void PopupFocus::opening(QObject* popup, QQuickItem* owner) {
    // Entries whose popup now reads null are dropped here, since no closed call will match them.
    open_.erase(std::remove_if(open_.begin(), open_.end(), [](const Opened& o) { return !o.popup; }), open_.end());
    if (!popup || !owner || !owner->window()) return;
    QQuickWindow* window = owner->window();
    follow(window);
    Opened opened{popup, frame_of(popup), {}, window};
    QQuickItem* focus = window->activeFocusItem();
    if (!on_nothing(window)) {
        opened.openers.push_back({focus, focus_reason_of(focus)});
        const auto under =
            std::find_if(open_.begin(), open_.end(), [&](const Opened& o) { return holds(o.frame, focus); });
        // Openers of the popup underneath are appended as fallbacks. If field A opened popup 1 and
        // its button B opens popup 2, popup 2 records B, then A.
        if (under != open_.end())
            opened.openers.insert(opened.openers.end(), under->openers.begin(), under->openers.end());
    }
    open_.push_back(std::move(opened));
}

void PopupFocus::closed(QObject* popup) {
    const auto found = std::find_if(open_.begin(), open_.end(), [&](const Opened& o) { return o.popup == popup; });
    if (found == open_.end()) return;
    // Copied before the erase, which destroys the entry; erasing first also keeps popup_open from
    // counting this popup.
    const Opened opened = *found;
    open_.erase(found);
    give_back(opened);
}

void PopupFocus::give_back(const Opened& opened) {
    QQuickWindow* window = opened.window;
    if (!window || opened.openers.empty()) return;
    if (!on_nothing(window) && !holds(opened.frame, window->activeFocusItem())) return;  // another popup has it
    const bool to_rest = opened.popup && opened.popup->property("focus_to_rest").toBool();
    if (!to_rest)
        for (const Opener& opener : opened.openers) {
            // Controls marked acts_at_once are passed over, and the next opener in the list is
            // tried.
            if (!can_take_focus(opener.control, window) || acts_at_once(opener.control)) continue;
            opener.control->forceActiveFocus(opener.reason);
            if (opener.control->hasActiveFocus()) return;
        }
    // The rest item gets focus only with no other popup visible; front() relies on the early
    // return for empty openers.
    if (!popup_open()) give_rest(opened.openers.front().reason);
}

void PopupFocus::follow(QQuickWindow* window) {
    if (!window || window == window_) return;
    disconnect(follow_focus_);
    window_ = window;
    // A loss in the new window counts only after a control there has had focus.
    focused_ = false;
    follow_focus_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &PopupFocus::focus_moved);
}

void PopupFocus::focus_moved() {
    if (!window_) return;
    if (!on_nothing(window_)) {
        QQuickItem* focus = window_->activeFocusItem();
        // Focus inside a popup is not remembered, so last_ stays the control on the page.
        if (in_overlay(focus)) return;
        last_ = focus;
        last_reason_ = focus_reason_of(focus);
        focused_ = true;
        return;
    }
    // Looked at once the change is done: a disabled control loses the focus before it reads disabled,
    // and a closed popup gives the focus back after.
    if (focused_) QTimer::singleShot(0, this, &PopupFocus::check_lost);
}

void PopupFocus::check_lost() {
    if (!window_ || !focused_ || !on_nothing(window_)) return;
    // Cleared so that several queued checks handle one loss once.
    focused_ = false;
    if (popup_open()) return;
    if (last_) {
        if (can_take_focus(last_, window_)) return;  // let go on purpose
        const QQuickItem* above = last_->parentItem();
        // A control hidden alone, with its parent still visible, falls through to the rest item.
        if (!last_->isVisible() && above && !above->isVisible()) return;  // hidden with its page or tab
    }
    give_rest(last_reason_);
}

bool PopupFocus::popup_open() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const Opened& o) { return o.popup && o.popup->property("visible").toBool(); });
}

void PopupFocus::give_rest(Qt::FocusReason reason) {
    if (rest_ && window_ && can_take_focus(rest_, window_)) rest_->forceActiveFocus(reason);
}

}  // namespace quorv
