// The devices page of the real program with simulated recorders: a CDC recorder's card from its
// attachment to its removal, each card action reaching the recorder and its result popup, a
// network recorder's card, and deleting a recorder that is gone.
#include "db/open_database.h"
#include "support/db_caught_up.h"
#include "support/held_database.h"
#include "support/recorder_polls.h"
#include "usb/usb_frame.h"
#include "wired_recorders.h"

#include <QFont>

#include <algorithm>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorv::test {
namespace {

constexpr const char* kMac = "24:0A:C4:12:34:56";

class DevicesPageWired : public WiredRecorders {
protected:
    void open_devices_page() {
        start();
        window->navigate(static_cast<int>(Page::Devices));
    }
    // Two attached recorders, "Hala A" holding `events` events and "Brama", both shown on their cards.
    sim::RecorderCore& open_with_hala_a_and_brama(std::size_t events) {
        sim::RecorderCore& core = add_cdc(0x56, events, "Hala A");
        add_cdc(0x57, 0, "Brama");
        open_devices_page();
        EXPECT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
        EXPECT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:57) (ALIAS: Brama)"));
        return core;
    }
    // The last card (the known recorders' list comes last) whose title is `title`.
    QObject* card_titled(const QString& title) const {
        QObject* found = nullptr;
        for (QObject* card : driver.of_type("DeviceCard"))
            if (text_of(visible_child(card, "card_title")) == title) found = card;
        return found;
    }
    QObject* wait_for_card(const QString& title) {
        QObject* card = nullptr;
        wait_for([&] { return (card = card_titled(title)) != nullptr; }, 30000);
        if (!card)
            for (QObject* c : driver.of_type("DeviceCard"))
                ADD_FAILURE() << "card: " << text_of(visible_child(c, "card_title")).toStdString();
        return card;
    }
    // The result line of the popup that opens next, and closes it with its button.
    QString result_popup(QString* title = nullptr) {
        QQuickItem* line = nullptr;
        wait_for([&] { return (line = driver.named("result_line")) != nullptr; });
        if (!line) return "<no popup>";
        const QString result = text_of(line);
        if (title) {
            for (const char* type : {"TimeSyncPopup", "DeviceClearPopup"})
                for (QObject* o : driver.of_type(type))
                    if (o->property("opened").toBool()) *title = o->property("title").toString();
        }
        driver.click(driver.named("close_button"));
        wait_for([&] { return !driver.named("result_line"); });
        return result;
    }
    QString alias_result() {
        QQuickItem* line = nullptr;
        // An unanswered write gives up after the link's retries and time-outs.
        wait_for([&] { return (line = driver.named("alias_result")) != nullptr; }, 40000);
        const QString result = text_of(line);
        driver.key(Qt::Key_Return);
        wait_for([&] { return !driver.named("alias_result"); });
        return result;
    }
    void edit_alias(const QString& mac, const QString& alias) {
        open_alias(mac);
        save_alias(alias);
    }
    void open_alias(const QString& mac) {
        click_in(mac, "change_alias_button");
        wait_for([&] { return driver.named("alias_field") != nullptr; });
    }
    // Types the alias over the open popup's and saves it.
    void save_alias(const QString& alias) {
        driver.click(driver.named("alias_field"));
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.type(alias);
        driver.click(driver.named("save_button"));
    }
    // The alias the window's row of the recorder shows.
    std::string shown_alias(const std::string& mac) {
        for (const UiDeviceRow& row : devices().get_connected_devices().rows())
            if (row.mac == mac) return row.alias;
        return "<no row>";
    }
    static std::string nvs_text(const sim::RecorderCore& core, std::uint8_t slot) {
        const auto bytes = core.nvs(slot);
        std::string text(bytes.begin(), bytes.end());
        return text.substr(0, text.find('\0'));
    }
};

TEST_F(DevicesPageWired, CdcRecorderCardFromAttachmentToRemoval) {
    add_cdc(0x56, 0, "Hala A");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    ASSERT_TRUE(wait_for([&] { return text_of(part(kMac, "firmware_text")) == "Wersja firmware: 1.0.7"; }));
    // The tests' update server is a closed port: the check fails, and the card calls nothing up to date.
    ASSERT_TRUE(wait_for([&] { return text_of(part(kMac, "firmware_check_failed")) == "nie udało się sprawdzić wersji"; }));
    EXPECT_EQ(part(kMac, "firmware_current_b"), nullptr);
    EXPECT_EQ(text_of(part(kMac, "device_message")), "Nie udalo sie pobrac manifestu");
    EXPECT_EQ(text_of(part(kMac, "connection_state")), "Podłączone (USB)");
    EXPECT_FALSE(part(kMac, "delete_button")->isEnabled());

    unplug(0);
    ASSERT_TRUE(wait_for([&] { return text_of(part(kMac, "connection_state")) == "Nie podłączone"; }));
    EXPECT_EQ(part(kMac, "firmware_text"), nullptr);
    EXPECT_TRUE(part(kMac, "delete_button")->isEnabled());
}

TEST_F(DevicesPageWired, CardActionsReachTheRecorder) {
    sim::RecorderCore& core = open_with_hala_a_and_brama(3);
    if (HasFailure()) return;

    // The recorder's clock may hold this very second already: the frames tell that it was written.
    core.clear_frames();
    click_in(kMac, "sync_time_button");
    QString title;
    EXPECT_EQ(result_popup(&title), "Czas został zsynchronizowany");
    EXPECT_EQ(title, "Rejestrator K513W (Hala A)");
    const usb::UsbFrame save = usb::savebuffer_frame(usb::kClockRegister);
    const auto frames = core.frames();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const sim::Frame64& frame) {
        return std::equal(frame.begin(), frame.end(), save.begin() + 1);
    })) << "the clock was saved in the recorder";

    click_in(kMac, "fetch_events_button");
    ASSERT_TRUE(wait_for([&] { return driver.named("summary_line") != nullptr; }));
    EXPECT_EQ(text_of(driver.named("summary_line")), "Pobrano 3 zdarzeń z 1 rejestratorów.");
    driver.click(driver.named("close_button"));
    wait_for([&] { return !driver.named("summary_line"); });

    // Erasing asks first, naming the recorder as its card does: "Anuluj" and Escape leave the memory.
    const struct {
        const char* answer;
        std::size_t events_left;
    } answers[] = {{"cancel_button", 3}, {"Escape", 3}, {"erase_confirm_button", 0}};
    for (const auto& a : answers) {
        click_in(kMac, "erase_button");
        ASSERT_TRUE(wait_for([&] { return driver.named("erase_message") != nullptr; })) << a.answer;
        for (QObject* o : driver.of_type("EraseFlashPopup")) {
            if (!o->property("opened").toBool()) continue;
            EXPECT_EQ(o->property("title").toString(), "Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)");
        }
        if (std::string(a.answer) == "Escape") {
            driver.key(Qt::Key_Escape);
        } else {
            driver.click(driver.named(a.answer));
        }
        if (a.events_left > 0) {
            ASSERT_TRUE(link_went_round(core)) << a.answer;
            EXPECT_EQ(driver.named("result_line"), nullptr) << a.answer;
        } else {
            EXPECT_EQ(result_popup(), "Czyszczenie FLASH powiodło się");
        }
        EXPECT_EQ(core.event_count(), a.events_left) << a.answer;
    }
}

TEST_F(DevicesPageWired, AliasEditsReachTheRecorder) {
    sim::RecorderCore& core = open_with_hala_a_and_brama(0);
    if (HasFailure()) return;

    edit_alias(kMac, "Hala B");
    EXPECT_EQ(alias_result(), "Alias urządzenia został zapisany.");
    EXPECT_EQ(nvs_text(core, 0), "Hala B");
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala B)"));
    EXPECT_EQ(stored_alias(kMac), "Hala B");

    edit_alias(kMac, "Brama");  // the other recorder's alias
    ASSERT_TRUE(wait_for([&] { return driver.named("alias_warning") != nullptr; }));
    EXPECT_EQ(nvs_text(core, 0), "Hala B") << "nothing saved before Kontynuuj";
    EXPECT_EQ(text_of(driver.named("save_button")), "Kontynuuj");
    driver.click(driver.named("save_button"));
    EXPECT_EQ(alias_result(), "Alias urządzenia został zapisany.");
    EXPECT_EQ(nvs_text(core, 0), "Brama");

    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Brama)"));
}

TEST_F(DevicesPageWired, AnUnansweredAliasWriteIsNotStored) {
    sim::RecorderCore& core = add_cdc(0x56, 0, "Brama");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Brama)"));
    core.set_fault(0xF9, {.times = -1, .no_reply = true});  // the NVS write goes unanswered
    edit_alias(kMac, "Hala C");
    EXPECT_EQ(alias_result(), "Nie udało się zapisać aliasu urządzenia.");
    EXPECT_EQ(stored_alias(kMac), "Brama");
}

TEST_F(DevicesPageWired, AnAliasTheRecorderRefusesIsNeitherSavedNorStored) {
    sim::RecorderCore& core = add_cdc(0x56, 0, "Hala A");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    struct Case {
        const char* name;
        sim::Fault fault;
    };
    const Case cases[] = {
        {"answered F0, kept its alias", {.times = -1, .not_carried_out = true}},
        {"answered F1", {.times = -1, .refuse = true, .not_carried_out = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.set_fault(0xF9, c.fault);
        edit_alias(kMac, "Hala B");
        EXPECT_EQ(alias_result(), "Nie udało się zapisać aliasu urządzenia.");
        EXPECT_EQ(nvs_text(core, 0), "Hala A");
        EXPECT_EQ(stored_alias(kMac), "Hala A");
        EXPECT_TRUE(card_titled("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    }
}

// A save whose answer comes late, its popup left meanwhile, and another recorder's popup opened
// before that answer: the answer shows in no popup (one that failed is told once that popup is
// closed), and the other popup shows only its own save's result. A's answer is held at the USB
// recorder, at the network recorder, or, for a recorder with neither link, by the held file.
TEST_F(DevicesPageWired, ALateAliasAnswerShowsOnlyInThePopupOfItsOwnSave) {
    constexpr const char* kMagazyn = "24:0A:C4:12:34:57";
    sim::RecorderCore& portiernia = add_cdc(0x56, 0, "Portiernia");
    add_cdc(0x57, 0, "Magazyn");
    sim::RecorderSim& biuro = add_wifi(0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    window->set_scan_timer_running(false);  // no discovery's InsertMac meets the held file
    ASSERT_TRUE(wait_for([&] { return shown_alias(kMagazyn) == "Magazyn"; }));
    HeldDatabase file(app_folder() / "quorv.db");
    struct Case {
        const char* path;
        std::string a;  // the recorder saved first, its popup left before the answer
        std::function<void()> hold;
        std::function<bool()> answer_waits;
        std::function<void()> release;
        std::string b;
        std::string a_stored;  // A's alias once its answer is in
        QString told;          // the not-stored popup's change after B's popup, "" for none
    };
    const std::string usb = kMac, wifi = kWifiMac;
    const std::vector<Case> cases{
        {"USB", usb, [&] { portiernia.hold_replies(0xF9); }, [&] { return portiernia.held_frames() == 1; },
         [&] { portiernia.release_replies(); }, wifi, "Rampa USB", ""},
        {"WiFi", wifi, [&] { biuro.hold("/api/alias"); }, [&] { return biuro.held() == 1; }, [&] { biuro.release(); },
         usb, "Rampa WiFi", ""},
        {"WiFi, refused", wifi,
         [&] {
             biuro.set_reply("/api/alias", {500, "busy"});
             biuro.hold("/api/alias");
         },
         [&] { return biuro.held() == 1; }, [&] { biuro.release(); }, usb, "Rampa WiFi",
         "Zmiana aliasu urządzenia K513WiFi (Rampa WiFi)"},
        {"database, the file held", kMagazyn, [&] { file.hold(); }, [] { return true; }, [] {}, usb, "Magazyn",
         "Zmiana aliasu urządzenia K513W (Magazyn)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString a = QString::fromStdString(c.a), b = QString::fromStdString(c.b);
        const QString a_alias = QString("Rampa ") + c.path, b_alias = QString("Hala ") + c.path;
        open_alias(a);
        if (c.a == kMagazyn) {  // its cable is pulled: neither link reaches it
            unplug(1);
            ASSERT_TRUE(wait_for([&] { return text_of(part(kMagazyn, "connection_state")) == "Nie podłączone"; }));
        }
        ASSERT_NO_FATAL_FAILURE(c.hold());
        save_alias(a_alias);
        ASSERT_TRUE(wait_for(c.answer_waits));
        driver.key(Qt::Key_Escape);
        ASSERT_TRUE(wait_for([&] { return driver.named("alias_field") == nullptr; }));
        open_alias(b);
        c.release();
        if (c.told.isEmpty()) {
            ASSERT_TRUE(wait_for([&] { return shown_alias(c.a) == c.a_stored; }, 20000)) << shown_alias(c.a);
        } else {
            ASSERT_TRUE(wait_for([&] { return window->get_not_stored_changes().contains(c.told); }, 20000))
                << window->get_not_stored_changes().join(" / ").toStdString();
        }
        file.release();
        EXPECT_EQ(driver.named("alias_result"), nullptr) << "A's answer shows in B's popup";
        ASSERT_NE(driver.named("alias_field"), nullptr) << "B's popup keeps its field";
        EXPECT_TRUE(driver.item("save_button")->isEnabled());
        EXPECT_EQ(driver.named("not_stored_0"), nullptr) << "nothing is told over B's popup";

        save_alias(b_alias);
        EXPECT_EQ(alias_result(), "Alias urządzenia został zapisany.");
        EXPECT_EQ(stored_alias(c.b), b_alias.toStdString());
        if (!c.told.isEmpty()) {
            ASSERT_TRUE(wait_for([&] { return text_named("not_stored_change") == c.told; }))
                << text_named("not_stored_change").toStdString();
            driver.key(Qt::Key_Return);
            ASSERT_TRUE(wait_for([&] { return driver.named("not_stored_0") == nullptr; }));
        }
        EXPECT_EQ(stored_alias(c.a), c.a_stored);
        biuro.set_reply("/api/alias", {200, R"({"status":"ok"})"});
    }
}

// The recorder takes the alias while another program holds the file: the popup's one result says
// that the recorder holds it and the program's list does not, and why; nothing else is told, and
// the card keeps the alias the list holds. Saved again with the file free, the list takes it.
TEST_F(DevicesPageWired, AnAliasTheRecorderTookButTheHeldFileRefusedIsToldInOneResult) {
    sim::RecorderCore& portiernia = add_cdc(0x56, 0, "Portiernia");
    add_wifi(0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    window->set_scan_timer_running(false);  // no discovery's InsertMac meets the held file
    ASSERT_TRUE(wait_for([&] { return shown_alias(kMac) == "Portiernia"; }));
    HeldDatabase file(app_folder() / "quorv.db");
    const struct {
        const char* path;
        std::string mac;
        std::string listed;  // the alias the list holds
    } cases[] = {{"USB", kMac, "Portiernia"}, {"WiFi", kWifiMac, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString mac = QString::fromStdString(c.mac);
        const QString alias = QString("Rampa ") + c.path;
        ASSERT_NO_FATAL_FAILURE(file.hold());
        edit_alias(mac, alias);
        EXPECT_EQ(alias_result(),
                  "Alias urządzenia został zapisany w rejestratorze, ale nie na liście urządzeń programu. "
                  "Baza danych jest używana przez inny program. Spróbuj ponownie.");
        file.release();
        ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
        EXPECT_EQ(driver.named("not_stored_0"), nullptr) << "one result tells it";
        EXPECT_EQ(stored_alias(c.mac), c.listed);
        EXPECT_EQ(shown_alias(c.mac), c.listed);
        if (c.mac == kMac) {
            EXPECT_EQ(nvs_text(portiernia, 0), alias.toStdString()) << "the recorder holds it";
        }

        edit_alias(mac, alias);
        EXPECT_EQ(alias_result(), "Alias urządzenia został zapisany.");
        EXPECT_EQ(stored_alias(c.mac), alias.toStdString());
        EXPECT_TRUE(wait_for([&] { return shown_alias(c.mac) == alias.toStdString(); }));
    }
}

// A recorder plugged in while another program holds the file (exclusively, or as a viewer with an
// unsaved change): its add is told once, named by its model, and once the file is free its row and
// its card come with the alias read from it, without a re-plug.
TEST_F(DevicesPageWired, ARecorderPluggedInWhileTheFileIsHeldGetsItsCardOnceItIsFree) {
    add_cdc(0x56, 0, "Hala A");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    HeldDatabase file(app_folder() / "quorv.db");
    const struct {
        Hold hold;
        std::uint8_t last_mac_byte;
        std::string mac;
        std::string alias;
    } cases[] = {{Hold::exclusive, 0x58, "24:0A:C4:12:34:58", "Rampa"},
                 {Hold::unsaved_change, 0x59, "24:0A:C4:12:34:59", "Brama"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.hold));
        const QString mac = QString::fromStdString(c.mac);
        ASSERT_NO_FATAL_FAILURE(file.hold(c.hold));
        add_cdc(c.last_mac_byte, 0, c.alias);
        const QString told = "Dodanie urządzenia K513W (MAC:" + mac + ")";
        const bool refused = wait_for([&] { return window->get_not_stored_changes().contains(told); }, 30000);
        file.release();
        ASSERT_TRUE(refused) << window->get_not_stored_changes().join(" / ").toStdString();
        ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: " + mac + ") (ALIAS: " + QString::fromStdString(c.alias) + ")"));
        EXPECT_EQ(stored_alias(c.mac), c.alias);
        EXPECT_EQ(window->get_not_stored_changes(), QStringList{told}) << "told once, its alias not";
        EXPECT_EQ(window->get_not_stored_reasons(),
                  QStringList{"Baza danych jest używana przez inny program. Urządzenie zostanie zapisane, gdy baza "
                              "danych będzie wolna."});
        driver.key(Qt::Key_Return);
        ASSERT_TRUE(wait_for([&] { return driver.named("not_stored_0") == nullptr; }));
    }
}

// Another program deletes the row of a recorder that stays plugged in. Its card's "Pobierz zdarzenia"
// makes the row again as the link knows the recorder and stores the events under it: they show on
// Zdarzenia under its recorder type and in the report of the worker whose tags they are, and its card
// stays.
TEST_F(DevicesPageWired, AFetchFromARecorderWhoseRowAnotherProgramDeletedStoresItsEventsUnderItsRowAgain) {
    {
        auto conn = db::open_database(app_folder() / "quorv.db");
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("INSERT INTO workers (id, first_name, last_name, position, department) VALUES "
                               "(1, 'Jan', 'Kowalski', '', ''); INSERT INTO cards (token, worker_id) VALUES "
                               "('0000000001', 1), ('0000000002', 1), ('0000000003', 1);")
                        .ok());
    }
    add_cdc(0x56, 3, "Hala A");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    ASSERT_TRUE(wait_for([&] { return part(kMac, "fetch_events_button")->isEnabled(); }));
    ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
    {
        auto other = db::Database::open(app_folder() / "quorv.db");
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(other->exec("DELETE FROM devices WHERE mac = '24:0A:C4:12:34:56'").ok());
    }
    click_in(kMac, "fetch_events_button");
    ASSERT_TRUE(wait_for([&] { return driver.named("summary_line") != nullptr; }));
    EXPECT_EQ(text_of(driver.named("summary_line")), "Pobrano 3 zdarzeń z 1 rejestratorów.");
    driver.click(driver.named("close_button"));
    EXPECT_EQ(stored_events(), std::vector<std::string>{"24:0A:C4:12:34:56:3"});
    EXPECT_EQ(stored_column("SELECT model_number || '|' || connection FROM devices"), std::vector<std::string>{"513|2"});
    EXPECT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));

    auto& events = window->global<UiEvents>();
    auto& reports = window->global<UiReports>();
    ASSERT_TRUE(wait_for([&] { return reports.get_report_worker_ids() == QList<int>{1}; }));
    events.set_start_date({1, 3, 2025});
    events.set_end_date({1, 3, 2025});
    events.set_device_type_filter(513);
    events.set_selected_workers({1});
    window->navigate(static_cast<int>(Page::Events));
    events.invoke_reload_events();
    EXPECT_TRUE(wait_for([&] { return events.get_events().size() == 3; })) << events.get_events().size();

    window->navigate(static_cast<int>(Page::Reports));
    reports.invoke_confirm_worker_selection(events.get_selected_workers());
    EXPECT_TRUE(wait_for([&] {
        const auto& rows = reports.get_report_rows().rows();
        return !rows.empty() && rows.front().worker == "Jan Kowalski";
    })) << reports.get_report_rows().size();
}

TEST_F(DevicesPageWired, NetworkRecorderCard) {
    add_wifi(0);
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513WiFi (MAC: A1:B2:C3:D4:E5:F6) (ALIAS: --)"));
    ASSERT_TRUE(wait_for([&] { return text_of(part(kWifiMac, "connection_state")) == "Podłączone (Wi-Fi)"; }));
    EXPECT_FALSE(part(kWifiMac, "wifi_reset_button")->isEnabled());
    EXPECT_TRUE(part(kWifiMac, "firmware_file_button")->isEnabled());
    EXPECT_FALSE(part(kWifiMac, "erase_button")->isEnabled());
    click_in(kWifiMac, "sync_time_button");
    QString title;
    EXPECT_EQ(result_popup(&title), "Czas został zsynchronizowany");
    EXPECT_EQ(title, "Rejestrator K513WiFi (MAC:A1:B2:C3:D4:E5:F6)");
}

TEST_F(DevicesPageWired, ARecorderThatIsGoneIsDeletedWithItsEventsAfterAConfirmationThatCountsThem) {
    add_cdc(0x56, 3, "Hala A");
    add_cdc(0x57, 0, "Brama");
    open_devices_page();
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)"));
    ASSERT_TRUE(wait_for_card("Rejestrator K513W (MAC: 24:0A:C4:12:34:57) (ALIAS: Brama)"));
    ASSERT_TRUE(wait_for([&] { return part(kMac, "fetch_events_button")->isEnabled(); }));
    click_in(kMac, "fetch_events_button");
    ASSERT_TRUE(wait_for([&] { return driver.named("summary_line") != nullptr; }));
    driver.click(driver.named("close_button"));
    ASSERT_EQ(stored_events(), std::vector<std::string>{"24:0A:C4:12:34:56:3"});
    unplug(0);
    unplug(1);

    // The confirmation counts the stored events that go with the recorder; "Anuluj" deletes nothing.
    const struct {
        QString mac;
        QString events_line;  // "" when none is shown
    } counts[] = {{kMac, "Zostaną usunięte także 3 zdarzenia z tego rejestratora."}, {"24:0A:C4:12:34:57", ""}};
    for (const auto& c : counts) {
        click_in(c.mac, "delete_button");
        ASSERT_TRUE(wait_for([&] { return driver.named("delete_warning") != nullptr; }));
        if (c.events_line.isEmpty()) {
            ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));  // the count has come back
            EXPECT_EQ(driver.named("events_line"), nullptr);
        } else {
            ASSERT_TRUE(wait_for([&] { return text_named("events_line") == c.events_line; }))
                << text_named("events_line").toStdString();
            QQuickItem* line = driver.named("events_line");
            QQuickItem* warning = driver.named("delete_warning");
            EXPECT_EQ(line->property("color"), warning->property("color"));
            EXPECT_EQ(line->property("font").value<QFont>().weight(),
                      warning->property("font").value<QFont>().weight());
        }
        driver.click(driver.named("cancel_button"));
        ASSERT_TRUE(wait_for([&] { return !driver.named("delete_warning"); }));
    }
    EXPECT_EQ(stored_alias(kMac), "Hala A");

    window->global<UiTexts>().set_btn_cancel("");
    click_in(kMac, "delete_button");
    ASSERT_TRUE(wait_for([&] { return !driver.of_type("DeleteDevicePopup").empty(); }));
    driver.key(Qt::Key_Escape);
    ASSERT_TRUE(db_caught_up(*window, wiring->db.sender));
    EXPECT_EQ(stored_alias(kMac), "Hala A") << "Escape deletes nothing";
    EXPECT_EQ(stored_events(), std::vector<std::string>{"24:0A:C4:12:34:56:3"});

    click_in(kMac, "delete_button");
    ASSERT_TRUE(wait_for([&] {
        const auto popups = driver.of_type("DeleteDevicePopup");
        return std::any_of(popups.begin(), popups.end(), [](QObject* o) { return o->property("opened").toBool(); });
    }));
    driver.key(Qt::Key_Delete);
    // The database is read once the view shows the result (a reader during the write would lock it).
    EXPECT_TRUE(wait_for([&] { return card_of(kMac) == nullptr; }));
    EXPECT_EQ(stored_alias(kMac), "<no row>");
    EXPECT_TRUE(stored_events().empty()) << "its events go with it";
    EXPECT_EQ(stored_alias("24:0A:C4:12:34:57"), "Brama");
}

}  // namespace
}  // namespace quorv::test
