#include "controller/close_handlers.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/later_turn.h"
#include "platform/file_dialogs.h"
#include "settings/settings_ui.h"

#include <QEvent>
#include <QPointer>
#include <QQuickWindow>

namespace quorv::controller {
namespace {

// Sees the window's close event before the window does.
class CloseRequestFilter final : public QObject {
public:
    CloseRequestFilter(AppWindow& window, CloseAllowed allowed)
        : QObject(window.window()), window_(&window), allowed_(std::move(allowed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !window_) return QObject::eventFilter(watched, event);
        // A file dialog left alone on the screen would keep the program running: it is cancelled, so
        // nothing it was opened for is done, and the close is asked again once it is gone.
        if (platform::file_dialog_open()) {
            event->ignore();
            const QPointer<QQuickWindow> root = window_->window();
            if (platform::cancel_file_dialog([root] {
                    if (root) root->close();
                }))
                log::info("Zamknięcie okna anuluje otwarte okno wyboru pliku");
            return true;
        }
        // Ended now, the process would leave the import's writes half done; a second press changes nothing.
        if (window_->get_import_running() || window_->get_close_waits_for_import()) {
            event->ignore();
            if (!window_->get_close_waits_for_import())
                log::info("Zamknięcie okna czeka na zakończenie importu bazy danych");
            window_->set_close_waits_for_import(true);
            return true;
        }
        save_window_geometry(*window_);
        if (*allowed_) return false;
        if (window_->global<UiSettings>().get_auto_update() && window_->global<UiUpdate>().get_update_available()) {
            event->ignore();
            window_->invoke_show_close_update();
            return true;
        }
        return false;
    }

private:
    QPointer<AppWindow> window_;
    CloseAllowed allowed_;
};

}  // namespace

void register_close_handlers(const HandlerContext& context) {
    if (!context.window) return;
    install_close_request_handler(*context.window, context.close_allowed);
    context.window->on_close_without_update([weak = context.window, allowed = context.close_allowed] {
        if (weak) close_without_update(*weak, allowed);
    });
    // Asked again once the import's result is shown, the close takes its usual way.
    context.window->on_close_after_import([weak = context.window] {
        if (!weak) return;
        weak->set_close_waits_for_import(false);
        on_later_turn(*weak, [](AppWindow& window) {
            if (QQuickWindow* root = window.window()) root->close();
        });
    });
}

void install_close_request_handler(AppWindow& window, CloseAllowed allowed) {
    if (QQuickWindow* root = window.window()) root->installEventFilter(new CloseRequestFilter(window, std::move(allowed)));
}

void close_without_update(AppWindow& window, const CloseAllowed& allowed) {
    *allowed = true;
    save_window_geometry(window);
    if (QQuickWindow* root = window.window()) root->hide();
}

}  // namespace quorv::controller
