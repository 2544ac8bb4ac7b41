/*
 * Gives each test its own main window and the means to drive it. SetUp creates and shows the
 * window, the tests act through app() and global(), and settle() or wait_until() runs the event
 * loop so that the effects can be seen. Popups are reached through functions of the QML host,
 * whose results pass through plain() before use.
 */
#pragma once

#include "contract/app_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorv::test {

// A main window loaded from the real QML under offscreen, with helpers to reach its
// items and the popups its host shows.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        app_ = AppWindow::create(error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so app() can rely on the
        // window being there.
        ASSERT_TRUE(app_) << error;
        app_->show();
        settle();
    }

    AppWindow& app() { return *app_; }
    template <class G>
    G& global() {
        return app_->global<G>();
    }

    // Runs the event loop until `done` holds or `ms` pass; returns whether it holds.
    static bool wait_until(const std::function<bool()>& done, int ms = 2000) {
        QElapsedTimer clock;
        clock.start();
        // The condition is checked before the clock, so one that already holds returns true
        // without running any events, even with ms = 0.
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Lets deferred watches and deferred deletions run.
    static void settle() {
        // Several rounds are needed because handling one event may post further events or
        // deletions. Deferred deletions are sent explicitly, since processEvents() does not handle
        // them.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    QQuickItem* item(const QString& name) const { return find(app_->window()->contentItem(), name); }

    QObject* host() const { return app_->window()->findChild<QObject*>(QStringLiteral("popup_host")); }

    QStringList open_popups() const {
        QVariant names;
        QMetaObject::invokeMethod(host(), "open_names", Q_RETURN_ARG(QVariant, names));
        return plain(names).toStringList();
    }

    // Returns null when the host's answer holds no QObject, so callers assert the pointer before
    // using it.
    QObject* popup(const QString& name) const {
        QVariant found;
        QMetaObject::invokeMethod(host(), "instance", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, name));
        return plain(found).value<QObject*>();
    }

private:
    // QML functions may return arrays and objects wrapped in a QJSValue, which has to be unwrapped
    // before it can be read as a list or pointer. Other values pass through unchanged.
    static QVariant plain(const QVariant& value) {
        return value.canConvert<QJSValue>() && value.metaType() == QMetaType::fromType<QJSValue>()
                   ? value.value<QJSValue>().toVariant()
                   : value;
    }

    // Searches depth first through the visual children, and the first match wins. Items made by a
    // repeater or loader are found this way, whoever owns them as QObject.
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (!from) return nullptr;
        if (from->objectName() == name) return from;
        for (auto* child : from->childItems()) {
            if (auto* hit = find(child, name)) return hit;
        }
        return nullptr;
    }

    std::unique_ptr<AppWindow> app_;
};

}  // namespace quorv::test
