// The delete buttons of the tags and workers pages delete a free tag, or a worker without tags and
// events, at once. In the real program with a CDC recorder behind a pseudo-terminal: after any
// popup or a tag's question there, left by the keys or by the pointer, the keyboard focus rests on
// the page's table, and a Space and a Return that follow delete nothing.
#include "db/open_database.h"
#include "support/db_caught_up.h"
#include "support/log_capture.h"
#include "support/recorder_polls.h"
#include "wired_recorders.h"

#include <array>
#include <functional>

namespace quorv::test {
namespace {

// Anna's tag is assigned and has no events; Jan has neither tags nor events.
constexpr const char* kSeed =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES "
    "('Anna', 'Nowak', '', ''), ('Jan', 'Lis', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00A1B2C3D4', 1);";

enum class Closing { Keys, Pointer };

class DeleteFocusWired : public WiredRecorders {
protected:
    LogCapture log;
    sim::RecorderCore* recorder = nullptr;

    void SetUp() override {
        WiredRecorders::SetUp();
        {
            auto conn = db::open_database(app_folder() / "quorv.db");
            ASSERT_TRUE(conn.ok());
            ASSERT_TRUE(conn->exec(kSeed).ok());
        }
        recorder = &add_cdc(0x56, 0);
        start();
        ASSERT_TRUE(recorders_listed());
    }

    // The shown table cell with this text.
    QQuickItem* cell(const QString& text) const {
        for (QObject* o : driver.of_type("TableRowCell"))
            if (auto* item = qobject_cast<QQuickItem*>(o); item->isVisible() && o->property("text").toString() == text)
                return item;
        return nullptr;
    }
    // Tabs from the navigation to the visible control of that name.
    bool tab_to(const char* control) {
        driver.item("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && focused() != driver.named(control); ++i) driver.key(Qt::Key_Tab);
        return focused() == driver.named(control);
    }

    // The steps a case is made of, each by the keys or by the pointer.
    void pick(const QString& row) {
        ASSERT_TRUE(wait_for([&] { return cell(row) != nullptr; })) << row.toStdString();
        driver.click(cell(row));
    }
    // Keys: the focus brought to the control by Tab (a click would give a drawn button none).
    void rest_on(const char* control, Closing closing) {
        if (closing == Closing::Keys) {
            ASSERT_TRUE(tab_to(control)) << control;
        }
    }
    void press(const char* control, Closing closing) {
        ASSERT_TRUE(wait_for([&] { return driver.named(control) && driver.named(control)->isEnabled(); })) << control;
        if (closing == Closing::Keys) {
            ASSERT_TRUE(tab_to(control)) << control;
            driver.key(Qt::Key_Space);
        } else {
            driver.click(driver.named(control));
        }
    }
    // The popup of that type left by the key, or by a click on the button of that name.
    void answer(const char* popup, Qt::Key key, const char* button, Closing closing) {
        ASSERT_TRUE(wait_for([&] { return open_popup(popup) != nullptr && driver.named(button) != nullptr; })) << popup;
        if (closing == Closing::Keys) {
            driver.key(key);
        } else {
            driver.click(driver.named(button));
        }
        ASSERT_TRUE(wait_for([&] { return open_popup(popup) == nullptr; })) << popup;
    }
    void read_tag(std::array<std::uint8_t, 5> card) { recorder->set_last_card(card); }

    std::vector<std::string> stored() const {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT first_name FROM workers ORDER BY id",
                                "SELECT token || '|' || IFNULL(worker_id, '') FROM cards ORDER BY token"})
            for (const std::string& row : stored_column(sql)) all.push_back(row);
        return all;
    }

    struct Case {
        const char* name;
        const char* page;
        std::function<void(Closing)> steps;
        std::vector<std::string> stored;  // the workers and tags once the steps are through (cases run in turn)
    };
    // Jan, who has no tags, picked and the focus on Delete as a tag is read; its question answered.
    std::function<void(Closing)> question_while_on_jans_delete(std::uint8_t card, Qt::Key key, const char* button) {
        return [this, card, key, button](Closing closing) {
            ASSERT_NO_FATAL_FAILURE(pick("Jan Lis"));
            ASSERT_NO_FATAL_FAILURE(rest_on("delete_button", closing));
            read_tag({0x00, 0x00, 0x00, 0x00, card});
            ASSERT_NO_FATAL_FAILURE(answer("NewTagPopup", key, button, closing));
        };
    }
    std::vector<Case> cases() {
        return {
            {"an assigned tag's question left, then a new tag enrolled", "nav_tags",
             [this](Closing closing) {
                 ASSERT_NO_FATAL_FAILURE(pick("00A1B2C3D4"));
                 ASSERT_NO_FATAL_FAILURE(press("delete_button", closing));
                 ASSERT_NO_FATAL_FAILURE(answer("DeleteTagPopup", Qt::Key_Escape, "cancel_button", closing));
                 read_tag({0x00, 0x00, 0x00, 0x00, 0xC9});
                 ASSERT_NO_FATAL_FAILURE(answer("NewTagPopup", Qt::Key_Return, "confirm_button", closing));
                 ASSERT_TRUE(wait_for([&] { return selected_tag() == "00000000C9"; })) << "the new tag's row selected";
             },
             {"Anna", "Jan", "00000000C9|", "00A1B2C3D4|1"}},
            {"a new tag's question left while the focus was on Delete", "nav_workers",
             question_while_on_jans_delete(0xC8, Qt::Key_Escape, "cancel_button"),
             {"Anna", "Jan", "00000000C9|", "00A1B2C3D4|1"}},
            {"a new tag enrolled while the focus was on Delete", "nav_workers",
             question_while_on_jans_delete(0xC7, Qt::Key_Return, "confirm_button"),
             {"Anna", "Jan", "00000000C7|", "00000000C9|", "00A1B2C3D4|1"}},
            {"a worker's delete question left", "nav_workers",
             [this](Closing closing) {
                 ASSERT_NO_FATAL_FAILURE(pick("Anna Nowak"));
                 ASSERT_NO_FATAL_FAILURE(press("delete_button", closing));
                 ASSERT_NO_FATAL_FAILURE(answer("DeleteWorkerPopup", Qt::Key_Escape, "cancel_button", closing));
             },
             {"Anna", "Jan", "00000000C7|", "00000000C9|", "00A1B2C3D4|1"}},
        };
    }

    void run_all(Closing closing) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            driver.click(driver.named(c.page));
            ASSERT_NO_FATAL_FAILURE(c.steps(closing));
            ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
            EXPECT_EQ(stored(), c.stored);
            EXPECT_EQ(focused_name(), "table_keys");

            const std::size_t deletions = log.count("Deleting");
            driver.key(Qt::Key_Space);
            driver.key(Qt::Key_Return);
            ASSERT_TRUE(link_went_round(*recorder));
            ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
            EXPECT_EQ(stored(), c.stored) << "a key deleted what the user did not pick";
            EXPECT_EQ(log.count("Deleting"), deletions);
            EXPECT_FALSE(popup_open()) << "a key asked about a deletion";
            if (popup_open()) driver.key(Qt::Key_Escape);
            ASSERT_TRUE(wait_for([&] { return !popup_open(); }));
        }
    }
};

TEST_F(DeleteFocusWired, AfterAPopupOrATagsQuestionLeftByTheKeysNoKeyDeletesATagOrAWorker) {
    run_all(Closing::Keys);
}

TEST_F(DeleteFocusWired, AfterAPopupOrATagsQuestionLeftByThePointerNoKeyDeletesATagOrAWorker) {
    run_all(Closing::Pointer);
}

}  // namespace
}  // namespace quorv::test
