#pragma once

// The real main window under offscreen without a database worker, its globals set by the test and
// driven by keys: the rig of the keyboard and screen reader tests.
#include "contract/shared_globals.h"
#include "support/page_window.h"
#include "support/screen_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

// A table row with the text fields given, the others empty.
template <class Row>
Row row_of(std::initializer_list<std::pair<std::string Row::*, const char*>> texts) {
    Row row;
    for (const auto& [field, text] : texts) row.*field = text;
    return row;
}

class KeyboardWindow : public ::testing::Test, public PageWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(load_window());
        ASSERT_NO_FATAL_FAILURE(show_window());
        app->global<UiDevices>().set_startup_flag_a(true);
        app->global<UiDevices>().set_startup_flag_b(true);
        answer_counts();
        settle();
    }
    void TearDown() override { close_window(); }
    // The counts the delete questions wait for, answered at once as the database would on a file
    // without events.
    void answer_counts() {
        auto& devices = app->global<UiDevices>();
        devices.on_count_device_events([&devices](const QString& key) { emit devices.device_events_counted(key, 0); });
        auto& workers = app->global<UiWorkers>();
        workers.on_count_worker_events(
            [&workers](qint64 id, const QString&, const QString&, const QString&, const QString&) {
                emit workers.worker_events_counted(id, 0);
            });
    }

    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // The first item of a QML type, or null.
    QObject* first(const char* type) const {
        auto found = of_type(type);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<QObject*> open_popups() const {
        return all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); });
    }
    // The QML types of the open popups.
    QStringList open_popup_types() const {
        QStringList types;
        for (QObject* popup : open_popups()) types << QString(popup->metaObject()->className()).section("_QML", 0, 0);
        return types;
    }
    // Shows the page and clicks its button there.
    std::function<void()> on_page(Page page, const char* button) {
        return [this, page, button] {
            app->navigate(static_cast<int>(page));
            settle();
            click(named(button));
        };
    }
    // The tags page lists one free tag, selected.
    void select_one_tag() {
        UiTagRow tag;
        tag.tag = "00000000A1";
        app->global<UiTags>().set_visible_tags({tag});
        app->global<UiTags>().set_selected_tag_index(0);
    }
    QString focused_text() const {
        QQuickItem* item = app->window()->activeFocusItem();
        return item ? item->property("text").toString() : QString("<none>");
    }
    // What a screen reader says of the focused item (the controls made since the last look are told
    // that a reader is there).
    QString focused_name() const {
        QAccessible::setActive(true);
        QQuickItem* item = app->window()->activeFocusItem();
        return item ? ScreenReader::name_of(item) : QString("<none>");
    }
};

}  // namespace quorv::test
