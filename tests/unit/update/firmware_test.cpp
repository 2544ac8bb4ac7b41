// Firmware offers on the recorders' rows and firmware downloads handed to the recorder links.
#include "unit/update/update_rig.h"

#include "ui_update/apply_devices.h"
#include "update/sha256.h"

namespace quorv::test {
namespace {

using File = sim::UpdateServerSim::File;
using update::sha256_hex;

// Builds one firmware record of the manifest by joining text. Nothing is escaped, so `url` and
// `sha` must hold no quotes or backslashes. The version also goes into the release notes, so
// `entry(6)` carries "fw 6", and the default size of 4096 is the number the offer test expects on
// the row.
std::string entry(int version, const std::string& url = "https://127.0.0.1:9/f", const std::string& sha = "00",
                  std::uint64_t size = 4096) {
    return R"({"version":)" + std::to_string(version) + R"(,"download_url":")" + url + R"(","checksum_sha256":")" + sha +
           R"(","file_size_bytes":)" + std::to_string(size) + R"(,"release_notes":"fw )" + std::to_string(version) + R"("})";
}

struct FirmwareRig : UpdateRig {
    static constexpr const char* mac = "AA:BB:CC:DD:EE:01";

    // The base set-up runs first because the row is put into the window. The row's `mac` is the
    // key that the commands in these tests name.
    void SetUp() override {
        UpdateRig::SetUp();
        UiDeviceRow row;
        row.mac = mac;
        row.model_number = 512;
        window->global<UiDevices>().set_connected_devices({row});
    }
    // Reads the list again on each call, so a `wait_for` condition built on it sees changes made
    // since the last poll. Row 0 must exist.
    const UiDeviceRow& row() { return window->global<UiDevices>().get_connected_devices().at(0); }
    // Fetches a manifest with the given firmware section, sends the check and waits for its log
    // line and then for the row. The fatal assertions leave this helper but not the calling test,
    // which goes on with its own expectations.
    void check(const std::string& firmware_section, int model, std::uint8_t reported, const std::string& expected_log) {
        check_with(sim::manifest_json("4.1.16", file_url("/app"), "00", 1, firmware_section));
        // Lines of earlier checks must go, or the wait below could pass on them: the "5 against 6"
        // and "debug preferred" cases log the same text.
        log.clear();
        send(update::command::CheckFirmware{mac, model, reported});
        ASSERT_TRUE(wait_for([&] { return log.contains(expected_log); })) << ::testing::PrintToString(log.entries());
        // The log line is written on the update thread before the row's change reaches the window.
        ASSERT_TRUE(wait_for([&] { return !row().aux_flag_b && row().status_text != "old"; }));
    }
};

// Each case primes the row with values the check has to replace or keep, runs the check and
// compares log and row. The cases run in turn on one row and one update thread.
TEST_F(FirmwareRig, OfferOnTheRowByModelAndReportedNumber) {
    start();
    struct Case {
        const char* name;
        std::string section;
        int model;
        std::uint8_t reported;
        std::string logged;
        std::optional<bool> available;  // none: the row keeps its earlier offer
        int offered;  // 0: the row's offer stays as it was
        std::string status;
    };
    const std::string m = mac;
    // The number compared can differ from the one reported: 4 is compared as 5, so an entry 5 is
    // no update. The up-to-date line names the recorder's effective number, not the manifest's:
    // 200 against 7 logs 1.0.200. With a debug entry 6 beside a release entry 9, a recorder on 5
    // is offered 6.
    const std::vector<Case> cases{
        {"4 counts as 5", R"(,"firmware":{"k512w":)" + entry(5) + "}", 512, 4, "[INFO] Firmware " + m + " jest aktualne (1.0.5)", false, 0, ""},
        {"5 against 6", R"(,"firmware":{"k512w":)" + entry(6) + "}", 512, 5, "[INFO] Aktualizacja dostępna dla " + m + ": 5 -> 1.0.6", true, 6, ""},
        {"0 counts as 1", R"(,"firmware":{"k512w":)" + entry(1) + "}", 512, 0, "[INFO] Firmware " + m + " jest aktualne (1.0.1)", false, 0, ""},
        {"200 against 7", R"(,"firmware":{"k513w":)" + entry(7) + "}", 513, 200, "[INFO] Firmware " + m + " jest aktualne (1.0.200)", false, 0, ""},
        {"debug preferred though older", R"(,"firmware":{"k512w":)" + entry(9) + R"(,"k512w_debug":)" + entry(6) + "}", 512, 5,
         "[INFO] Aktualizacja dostępna dla " + m + ": 5 -> 1.0.6", true, 6, ""},
        {"model 514", R"(,"firmware":{"k512w":)" + entry(9) + R"(,"k513w":)" + entry(9) + "}", 514, 1,
         "[WARN] Brak firmware dla modelu 514 (mac=" + m + ")", std::nullopt, 0, "Brak firmware dla tego modelu"},
        {"no firmware section", "", 512, 1, "[WARN] Manifest aktualizacji nie zawiera sekcji firmware (mac=" + m + ")", false, 0, ""},
    };
    for (const Case& c : cases) {
        // The copy carries over fields of earlier cases, such as the offered number and notes.
        // That is why they are compared only when a case makes an offer.
        UiDeviceRow reset = row();
        // Starts from the opposite of the expected flag, so a check that leaves it alone fails the
        // case. Where the earlier offer has to stay, it starts as true and must still be true
        // afterwards.
        reset.update_available = c.available ? !*c.available : true;
        // A marker no case expects as its status; `check` waits for it to disappear.
        reset.status_text = "old";
        window->global<UiDevices>().set_connected_devices({reset});
        check(c.section, c.model, c.reported, c.logged);
        EXPECT_TRUE(log.contains("[INFO] Sprawdzanie dostępności aktualizacji firmware dla " + m + " (model=" +
                                 std::to_string(c.model) + ", wersja=" + std::to_string(c.reported) + ")"))
            << c.name;
        EXPECT_EQ(row().firmware_number, c.reported) << c.name << ": the reported number, not the effective one";
        EXPECT_EQ(row().update_available, c.available.value_or(true)) << c.name;
        EXPECT_EQ(row().status_text, c.status) << c.name;
        // For an offer of 6 the row shows 6, "1.0.6" and "fw 6", all from one manifest entry.
        if (c.offered) {
            EXPECT_EQ(row().aux_number_c, c.offered) << c.name;
            EXPECT_EQ(row().available_firmware, "1.0." + std::to_string(c.offered)) << c.name;
            EXPECT_EQ(row().aux_text, "fw " + std::to_string(c.offered)) << c.name;
            EXPECT_EQ(row().aux_number_b, 4096) << c.name;
        }
    }
}

TEST_F(FirmwareRig, CachedManifestMeansNoRequestAndNoManifestMeansNoOffer) {
    start();
    // With no manifest read yet, the check has to fetch one itself, and the 404 makes that fetch
    // fail.
    server->set_file("/manifest.json", File::serve("<html></html>", "text/html", 404));
    send(update::command::CheckFirmware{mac, 512, 3});
    ASSERT_TRUE(wait_for([&] {
        return log.contains("[WARN] Nie udało się pobrać manifestu aktualizacji dla " + std::string(mac) +
                            " — sprawdzanie wersji przerwane");
    }));
    // Waited for separately, since the row changes after the log line is written.
    ASSERT_TRUE(wait_for([&] { return row().status_text == "Nie udalo sie pobrac manifestu"; }));
    EXPECT_FALSE(row().aux_flag_b);
    EXPECT_TRUE(row().firmware_check_failed);

    // The row's status is not "old" here, so the row wait inside `check` can pass on the state
    // left by the failed check. The wait that follows it is the one that sees the new result.
    check(R"(,"firmware":{"k512w":)" + entry(6) + "}", 512, 5, "Aktualizacja dostępna");
    EXPECT_TRUE(wait_for([&] { return !row().firmware_check_failed && row().update_available; }))
        << "a check that fetched the manifest";
    // Counted after the successful fetch. The file is then replaced by `{}`, which lacks the
    // required `app`, so the answer for 6 against 6 can come only from the manifest already held.
    const auto requests = server->requested().size();
    server->set_file("/manifest.json", File::serve("{}"));
    send(update::command::CheckFirmware{mac, 512, 6});
    ASSERT_TRUE(wait_for([&] { return log.contains("[INFO] Firmware " + std::string(mac) + " jest aktualne (1.0.6)"); }));
    EXPECT_EQ(server->requested().size(), requests) << "the cached manifest serves the check";
}

TEST_F(FirmwareRig, AnOfferForARecorderNotListedYetWaitsForItsRow) {
    start();
    check_with(sim::manifest_json("4.1.16", file_url("/app"), "00", 1, R"(,"firmware":{"k513w":)" + entry(8) + "}"));
    send(update::command::CheckFirmware{"K513W", 513, 5});
    ASSERT_TRUE(wait_for([&] { return log.contains("Aktualizacja dostępna dla K513W: 5 -> 1.0.8"); }));
    auto& devices = window->global<UiDevices>();
    // The check's two changes, its start and then the offer, wait for the recorder's row.
    ASSERT_TRUE(wait_for([&] {
        // `find` leaves the map as it is while polling. Waiting for the key alone would not do:
        // the merge could then run after the start of the check but before its offer.
        const auto waiting = devices.waiting_row_changes.find("K513W");
        return waiting != devices.waiting_row_changes.end() && waiting->second.size() == 2;
    }));
    // The merge applies the waiting changes itself, so the new row is checked at once without a
    // wait. The 5 on it is the number reported in the check.
    merge_device_rows(devices, {{mac, "", 512, 2}, {"K513W", "Hala", 513, 2}});
    const UiDeviceRow& listed = devices.get_connected_devices().at(1);
    EXPECT_EQ(listed.mac, "K513W");
    EXPECT_TRUE(listed.update_available);
    EXPECT_EQ(listed.available_firmware, "1.0.8");
    EXPECT_EQ(listed.firmware_number, 5);
    // Applied changes must leave the map.
    EXPECT_TRUE(devices.waiting_row_changes.empty());
}

TEST_F(FirmwareRig, DownloadedImageGoesToTheRecordersLink) {
    start();
    const std::string image(20000, 'F');
    server->set_file("/fw", File::serve(image));
    server->set_file("/bad", File::serve("corrupt"));
    // The second entry gives the true length of "corrupt", 7 bytes, but the digest of the other
    // image, so its download fails on the digest and not on the size.
    check_with(sim::manifest_json("4.1.16", file_url("/app"), "00", 1,
                                  R"(,"firmware":{"k512w":)" + entry(9, file_url("/fw"), sha256_hex(image), 20000) +
                                      R"(,"k513w":)" + entry(4, file_url("/bad"), sha256_hex(image), 7) + "}"));
    window->global<UiFirmware>().set_firmware_device_key(mac);

    // Without an address the image goes to the USB link; with one, as further down, to the WiFi
    // link.
    send(update::command::UpdateFirmware{mac, std::nullopt, 512});
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return usb_uploads.size(); }) == 1; }));
    ASSERT_TRUE(wait_for([&] { return !row().downloading && row().download_percent == 100; }));
    EXPECT_EQ(recorded([&] { return usb_uploads[0].mac; }), mac);
    // The USB link records bytes and the WiFi link a string, hence the conversion here and none
    // below.
    EXPECT_EQ(recorded([&] { return usb_uploads[0].image; }), std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(recorded([&] { return usb_uploads[0].version; }), 9u);
    EXPECT_EQ(row().available_firmware, "1.0.9");
    EXPECT_EQ(window->global<UiFirmware>().get_firmware_version(), "1.0.9");

    send(update::command::UpdateFirmware{mac, std::string("192.168.1.20"), 512});
    // The row already shows 100 percent from the USB download, so the recorded upload is what
    // tells that this one is done.
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return wifi_uploads.size(); }) == 1; }));
    EXPECT_EQ(recorded([&] { return wifi_uploads[0].address; }), "192.168.1.20");
    EXPECT_EQ(recorded([&] { return wifi_uploads[0].image; }), image);
    EXPECT_EQ(recorded([&] { return resumed; }), 0);

    // A digest mismatch reaches no recorder; a WiFi recorder's discovery resumes.
    popups.clear();
    send(update::command::UpdateFirmware{mac, std::string("192.168.1.20"), 513});
    // Relies on the status being empty after the two good downloads; text left there would end the
    // wait too early.
    ASSERT_TRUE(wait_for([&] { return !row().status_text.empty(); }));
    EXPECT_EQ(row().status_text, "Pobieranie firmware nie powiodlo sie: Weryfikacja sumy kontrolnej firmware nie powiodla sie");
    EXPECT_FALSE(row().downloading);
    EXPECT_EQ(recorded([&] { return resumed; }), 1);
    // Still the two uploads from above, one for each link.
    EXPECT_EQ(recorded([&] { return wifi_uploads.size() + usb_uploads.size(); }), 2u);
    EXPECT_EQ(popups, std::vector<std::string>{"FirmwareFailedPopup"});

    // No entry for the model: only the failure popup, the row stays.
    popups.clear();
    // The whole row is compared, so the status text of the failed download before has to survive
    // as well.
    const UiDeviceRow before = row();
    send(update::command::UpdateFirmware{mac, std::nullopt, 514});
    // The popup is the signal to wait for, as the row is expected not to change.
    ASSERT_TRUE(wait_for([&] { return !popups.empty(); }));
    EXPECT_EQ(popups, std::vector<std::string>{"FirmwareFailedPopup"});
    EXPECT_EQ(row(), before);
    EXPECT_EQ(recorded([&] { return resumed; }), 1) << "a USB recorder has no discovery to resume";
}

}  // namespace
}  // namespace quorv::test
