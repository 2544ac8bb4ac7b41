#pragma once

// The real main window on the settings view with the real database worker, a user folder of its
// own and the program's pl.json beside a second language file: the rig of the settings tabs' tests.
#include "controller/handler_context.h"
#include "db/date_texts.h"
#include "settings/settings_ui.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/user_folders.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace quorv::test {

inline bool settings_wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

struct SettingsWindow : UserFolders, PageWindow {
    LogCapture log;
    controller::HandlerContext context;  // what the handlers were given

    // pl.json of the program and xx.json holding `second_language` (a JSON object's text).
    void add_languages(const std::string& second_language) {
        const char* source = std::getenv("QUORV_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::filesystem::copy_file(std::filesystem::path(source) / "lang" / "pl.json", lang_folder() / "pl.json");
        write(lang_folder() / "xx.json", second_language);
    }
    std::filesystem::path documents() const { return home() / "Documents"; }

    // Seeds quorv.db, starts the database worker, loads settings.json into the globals, lets
    // `install` register the handlers and shows the settings view.
    void start(const std::string& seed_sql, const std::function<void(const controller::HandlerContext&)>& install) {
        ASSERT_NO_FATAL_FAILURE(seed_database(documents(), seed_sql));
        ASSERT_NO_FATAL_FAILURE(load_window());
        start_db_worker(documents());
        apply_settings_to_ui(app->globals());
        context.db = db;
        context.window = app.get();
        context.log_file = app_folder() / "quorv.log";
        context.documents = documents();
        install(context);
        ASSERT_NO_FATAL_FAILURE(show_window());
        app->navigate(5);
    }
    void TearDown() override {
        close_window();
        db::set_date_format(0);  // the settings view's save sets it for the whole process
        UserFolders::TearDown();
    }
    UiSettings& settings() { return app->global<UiSettings>(); }

    QQuickItem* tab_button(const QString& caption) {
        auto found = all([&](QObject* o) { return o->inherits("QQuickTabButton") && o->property("text").toString() == caption; });
        return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
    }
    void open_tab(const QString& caption) {
        QQuickItem* button = tab_button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        click(button);
    }
    // Opens the combo box and clicks the entry with that text.
    void pick(const char* combo, const QString& entry) {
        QQuickItem* box = named(combo);
        ASSERT_NE(box, nullptr) << combo;
        click(box);
        QQuickItem* choice = nullptr;
        ASSERT_TRUE(settings_wait([&] {
            // The list's entries (menu items or item delegates, by style).
            for (QObject* o : all([](QObject* x) { return x->inherits("QQuickAbstractButton"); }))
                if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible() && o->property("text").toString() == entry)
                    choice = item;
            return choice != nullptr;
        })) << entry.toStdString();
        click(choice);
        ASSERT_TRUE(settings_wait([&] { return !box->property("popup").value<QObject*>()->property("visible").toBool(); }));
    }
};

}  // namespace quorv::test
