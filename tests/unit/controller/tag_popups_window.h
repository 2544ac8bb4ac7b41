#pragma once

// The two tag popups of a real window, "Przypisz znacznik" on the tags page and the new-tag
// question "Wykryto nowy RFID", with their worker chooser and the add-worker popup it opens.
#include "views_window.h"

#include <QQuickItem>
#include <QString>

#include <cstddef>

namespace quorv::test {

inline const QString kAssign = "Przypisz znacznik";
inline const QString kNewTag = "Wykryto nowy RFID";
inline const QString kPlaceholder = "— wybierz pracownika —";

struct TagPopupsWindow : ViewsWindow {
    // Starts on `seed`, waits for its `tags_seeded` tags and the worker choices, and opens the tags page.
    void start_on_tags_page(const char* seed, std::size_t tags_seeded) {
        start(seed);
        ASSERT_TRUE(wait_until([&] { return shown_tags().size() == tags_seeded && !tags().get_worker_choices().empty(); }));
        click(named("nav_tags"));
    }
    QString shown_worker() { return chooser()->property("displayText").toString(); }
    // Opens the tag popup of that title for the tag, the new-tag popup with its box ticked; true once
    // it is shown.
    bool open_tag_popup(const QString& title, const char* tag) {
        if (title == kNewTag) {
            app->invoke_show_new_tag(tag, "");
        } else {
            click(tag_cell(tag));
            click(named("assign_button"));
        }
        const char* type = title == kNewTag ? "NewTagPopup" : "AssignTagPopup";
        if (!wait_until([&] { return open_popup(type) != nullptr && popup_titled(title) != nullptr; })) return false;
        if (title == kNewTag) click(named("assign_box"));
        return true;
    }
    // "— dodaj nowego —" picked in the chooser: the add-worker popup opens.
    void pick_add_new() {
        choose(chooser(), "— dodaj nowego —");
        ASSERT_TRUE(wait_until([&] { return open_popup("AddWorkerPopup") != nullptr; }));
    }
    // Types the new worker's names into the add-worker popup, key by key, and saves him with Return.
    void type_new_worker(const QString& first_name, const QString& last_name) {
        type(first_name);
        key(Qt::Key_Tab);
        type(last_name);
        key(Qt::Key_Return);
    }
};

}  // namespace quorv::test
