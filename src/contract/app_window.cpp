/*
 * Builds the main window around a QML engine and hands it out only once its root object has loaded
 * as a QQuickWindow. The constructor attaches the globals before create() loads the QML, since the
 * QML singletons are looked up through the engine they are attached to.
 */
#include "contract/app_window.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

namespace quorv {

AppWindow::AppWindow()
    : globals_(std::make_unique<SharedGlobals>()), engine_(std::make_unique<QQmlApplicationEngine>()) {
    globals_->attach(*engine_);
    init(*globals_, engine_.get());
    engine_->addImportPath(QStringLiteral("qrc:/"));
}

AppWindow::~AppWindow() = default;

std::unique_ptr<AppWindow> AppWindow::create(std::string& error) {
    std::unique_ptr<AppWindow> app(new AppWindow());
    QStringList warnings;
    const auto collect = QObject::connect(app->engine_.get(), &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
        for (const auto& w : list) warnings << w.toString();
    });
    app->engine_->load(QUrl(QStringLiteral("qrc:/Quorv/ui/AppWindow.qml")));
    // `warnings` lives only for this call.
    QObject::disconnect(collect);
    const auto roots = app->engine_->rootObjects();
    if (roots.isEmpty() || !(app->window_ = qobject_cast<QQuickWindow*>(roots.first()))) {
        error = warnings.isEmpty() ? std::string("AppWindow.qml did not load") : warnings.join("\n").toStdString();
        return nullptr;
    }
    app->window_->installEventFilter(app.get());
    // Qt runs the filter installed last first, so input_times_ sees an event before the
    // AppWindow's own filter does.
    app->window_->installEventFilter(&app->input_times_);
    app->user_init();
    return app;
}

void AppWindow::show() {
    if (window_) window_->show();
}

}  // namespace quorv
