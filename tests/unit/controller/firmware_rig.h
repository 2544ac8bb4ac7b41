#pragma once

#include "contract/shared_globals.h"
#include "support/page_window.h"
#include "support/user_folders.h"

#include <QQuickItem>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace quorv::test {

// The real main window under offscreen for the firmware popups; the test adds what it drives.
struct FirmwareWindow : UserFolders, PageWindow {
    void open_window(const char* scheme = "dark") {
        ASSERT_NO_FATAL_FAILURE(load_window(scheme));
        ASSERT_NO_FATAL_FAILURE(show_window());
    }
    void TearDown() override {
        close_window();
        UserFolders::TearDown();
    }

    static bool wait_until(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

    UiFirmware& firmware() { return app->global<UiFirmware>(); }
    UiDevices& devices() { return app->global<UiDevices>(); }

    // The open popups whose QML type starts with `type`.
    std::vector<QObject*> open_popups(const char* type) {
        std::vector<QObject*> out;
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) out.push_back(o);
        return out;
    }
    // Every open popup's type name, without the QML suffix.
    std::vector<std::string> open_popup_types() {
        std::vector<std::string> out;
        for (QObject* o : all([](QObject* o) { return o->property("opened").toBool() && o->inherits("QQuickPopup"); })) {
            const std::string name = o->metaObject()->className();
            out.push_back(name.substr(0, name.find("_QML")));
        }
        return out;
    }
    // The title strip's text of the open popup of that type.
    QString title_of(const char* type) {
        const auto popups = open_popups(type);
        return popups.empty() ? QString("<no %1>").arg(type) : popups.front()->property("title").toString();
    }
    // The popup-local rectangle of a named item of the open popup.
    static QRectF rect_in(QObject* popup, QQuickItem* item) {
        auto* content = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
        const QPointF origin = item->mapToItem(content, QPointF(0, 0));
        return {origin, QSizeF(item->width(), item->height())};
    }
};

}  // namespace quorv::test
