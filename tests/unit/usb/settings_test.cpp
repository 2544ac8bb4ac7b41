/*
 * Runs the settings operations (Wi-Fi, alias, erase and the disk-to-HID switch) against simulated
 * recorders and a temporary folder. A typical test prepares the recorder core behind a rig, calls
 * the operation through the rig's handle, then checks both the returned value and what the core
 * holds or which frames reached it. Faults set on the core make a chosen command refuse, stay
 * silent or answer late. A fault's after lets that many commands pass first, so the order in which
 * an operation sends its commands decides which one is hit.
 */
#include "usb/alias_erase.h"
#include "usb/byte_dump.h"
#include "usb/disk_mode.h"
#include "usb/wifi_settings.h"
#include "usb_rig.h"

#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <fstream>

namespace quorv::usb {
namespace {

using namespace std::chrono_literals;
using test::CdcRig;
using test::frames_hex;
using test::HidRig;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

TEST(WifiOverUsb, StatusAndStoredNetwork) {
    CdcRig rig;
    rig.core->set_wifi(true, "Biuro");
    EXPECT_EQ(wifi_status(rig.handle), (UsbWifiStatus{true, "Biuro"}));
    rig.core->set_wifi(false, "");
    EXPECT_EQ(wifi_status(rig.handle), (UsbWifiStatus{false, ""}));

    auto ssid = bytes_of("Biuro");
    ssid.resize(8, 0);  // stored with NUL padding
    rig.core->set_nvs(kWifiSsidSlot, ssid);
    // 0xC3 opens a two-byte character but 'w' cannot continue it, so the lone byte reads back as
    // U+FFFD (EF BF BD) and the 'w' survives.
    rig.core->set_nvs(kWifiPasswordSlot, {'p', 0xC3, 'w'});  // invalid UTF-8
    const auto data = read_wifi_data_usb(rig.handle);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ssid, "Biuro");
    EXPECT_EQ(data->password, "p\xEF\xBF\xBDw");

    // 60 bytes is the longest value accepted. At 61 the whole read yields nothing instead of a
    // shortened name, unlike the alias, which is cut.
    rig.core->set_nvs(kWifiSsidSlot, std::vector<std::uint8_t>(60, 'a'));
    EXPECT_EQ(read_wifi_data_usb(rig.handle)->ssid, std::string(60, 'a'));
    rig.core->set_nvs(kWifiSsidSlot, std::vector<std::uint8_t>(61, 'a'));
    EXPECT_FALSE(read_wifi_data_usb(rig.handle));
}

TEST(WifiOverUsb, ScanSortsByStrengthAndDropsEmptyAndRepeated) {
    CdcRig rig;
    // Alfa is listed at -60 and again at -10. It ends up behind Gamma (-30), so the first entry
    // counts and not the strongest. Alfa and Delta tie at -60 and keep their scan order.
    rig.core->set_scan_results({{-60, "Alfa"}, {-80, "Beta"}, {-30, "Gamma"}, {-20, ""}, {-10, "Alfa"}, {-60, "Delta"}});
    EXPECT_EQ(scan_wifi_networks_usb(rig.handle), (std::vector<std::string>{"Gamma", "Alfa", "Delta", "Beta"}));

    rig.core->set_scan_results({});
    rig.core->clear_frames();
    EXPECT_TRUE(scan_wifi_networks_usb(rig.handle).empty());
    // With no networks the first scan command is the whole exchange; no entry is asked for.
    EXPECT_EQ(frames_hex(*rig.core), std::vector<std::string>{"F4"});

    // An entry that gets no answer ends the list with what was gathered.
    rig.core->set_scan_results({{-50, "Alfa"}, {-40, "Beta"}});
    // Two scan commands pass, enough to deliver Alfa. The next one then stays silent twice, so
    // that its retry fails as well.
    rig.core->set_fault(usb_command::kWifiScan, {.after = 2, .times = 2, .no_reply = true});
    EXPECT_EQ(scan_wifi_networks_usb(rig.handle), std::vector<std::string>{"Alfa"});
}

TEST(WifiOverUsb, ResetConfirmsOnlyWithF001) {
    CdcRig rig;
    rig.core->set_nvs_text(kWifiSsidSlot, "Biuro");
    EXPECT_TRUE(wifi_reset_usb(rig.handle));
    EXPECT_FALSE(rig.core->has_nvs(kWifiSsidSlot));
    // The recorder answers, but with a refusal, which must not count as a confirmation.
    rig.core->set_fault(usb_command::kWifiReset, {.refuse = true});
    EXPECT_FALSE(wifi_reset_usb(rig.handle));
    rig.core->set_nvs_text(kDevicePasswordSlot, "1234");
    clear_device_password_usb(rig.handle);
    EXPECT_TRUE(rig.core->nvs(kDevicePasswordSlot).empty());
}

TEST(WifiOverUsb, SaveWritesBothSlotsAndRefusesValuesLongerThanASlot) {
    CdcRig rig;
    // 60 bytes just fill a slot; the 61 tried below are one too many.
    const std::string password60(60, 'p');
    EXPECT_EQ(save_wifi_network_usb(rig.handle, "Biuro", password60), WifiSaveOutcome::Sent);
    EXPECT_EQ(rig.core->nvs(kWifiSsidSlot), bytes_of("Biuro"));
    EXPECT_EQ(rig.core->nvs(kWifiPasswordSlot), bytes_of(password60));
    // An empty password is still written, so the 60 bytes from the previous save do not linger
    // beside the new network name.
    EXPECT_EQ(save_wifi_network_usb(rig.handle, "Biuro", ""), WifiSaveOutcome::Sent);
    EXPECT_TRUE(rig.core->nvs(kWifiPasswordSlot).empty());

    // Clearing the frames first lets the empty list prove that nothing was sent, not even the
    // name, which would have fitted. A half-written pair would leave the recorder with a new name
    // and an old password.
    rig.core->clear_frames();
    EXPECT_EQ(save_wifi_network_usb(rig.handle, "Biuro", std::string(61, 'p')), WifiSaveOutcome::TooLong);
    EXPECT_TRUE(rig.core->frames().empty());

    HidRig hid;
    EXPECT_EQ(save_wifi_network_usb(hid.handle, "Biuro", "x"), WifiSaveOutcome::NotSupported);
    EXPECT_TRUE(hid.core->frames().empty());
}

// Debug lines are captured as well, because the password could show up there as text or as a dump
// of the bytes sent. The calls cover a plain save and read, then a refused read and a write that
// has to be repeated.
TEST(WifiOverUsb, PasswordNeverReachesTheLog) {
    log::set_debug_enabled(true);
    test::LogCapture log;
    const std::string password = "Sekret-Haslo-77";
    CdcRig rig;
    save_wifi_network_usb(rig.handle, "Biuro", password);
    read_wifi_data_usb(rig.handle);
    // A password slot whose reply is refused, and one that times out once.
    rig.core->set_fault(usb_command::kNvsRead, {.after = 1, .refuse = true});
    read_wifi_data_usb(rig.handle);
    // The network name is written first and passes; the password write then goes unanswered once,
    // which takes the retry path with the password in the frame.
    rig.core->set_fault(usb_command::kNvsWrite, {.after = 1, .no_reply = true});
    save_wifi_network_usb(rig.handle, "Biuro", password);
    log::set_debug_enabled(false);

    // Dropping the first character and taking 20 leaves five bytes of four characters each, "53,
    // 65, 6B, 72, 65, ", which is "Sekre". A short piece also catches a dump that is cut off
    // early.
    const std::string password_hex = hex_list(bytes_of(password)).substr(1, 20);  // "53, 65, 6B, 72, ..."
    // Without a captured line the loop below would pass without checking anything.
    EXPECT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(line.find(password_hex), std::string::npos) << line;
    }
}

TEST(AliasOverUsb, ReadTrimsAndBoundsTheValue) {
    CdcRig rig;
    auto padded = bytes_of("Hala1");
    padded.resize(60, 0);
    rig.core->set_nvs(kAliasSlot, padded);
    EXPECT_EQ(read_alias_usb(rig.handle), "Hala1");
    // An overlong stored alias is cut to 60 bytes and still returned, while a refused read gives
    // no value at all.
    rig.core->set_nvs(kAliasSlot, std::vector<std::uint8_t>(200, 'z'));
    EXPECT_EQ(read_alias_usb(rig.handle), std::string(60, 'z'));
    rig.core->set_fault(usb_command::kNvsRead, {.refuse = true});
    EXPECT_FALSE(read_alias_usb(rig.handle));
}

TEST(AliasOverUsb, SaveCutsAtACharacterBoundary) {
    CdcRig rig;
    EXPECT_TRUE(save_alias_usb(rig.handle, std::string(70, 'a')));
    EXPECT_EQ(rig.core->nvs(kAliasSlot), std::vector<std::uint8_t>(60, 'a'));
    // The two bytes of the letter are numbers 60 and 61, so a plain cut at 60 would leave half a
    // character. The whole letter is dropped and 59 bytes are stored. The literal is split because
    // 'b' is a hex digit and would otherwise be taken into the \xBC escape.
    const std::string polish = std::string(59, 'a') + "\xC5\xBC" "b";  // "ż" would straddle byte 60
    EXPECT_TRUE(save_alias_usb(rig.handle, polish));
    EXPECT_EQ(rig.core->nvs(kAliasSlot), std::vector<std::uint8_t>(59, 'a'));
    EXPECT_EQ(read_alias_usb(rig.handle), std::string(59, 'a'));

    // Silence on two writes outlasts the retry, so the save fails.
    rig.core->set_fault(usb_command::kNvsWrite, {.times = 2, .no_reply = true});
    EXPECT_FALSE(save_alias_usb(rig.handle, "Hala"));

    test::LogCapture log;
    log::set_debug_enabled(true);
    // On a HID recorder both alias calls give up before sending a frame, and the save says so in
    // the log.
    HidRig hid;
    EXPECT_FALSE(save_alias_usb(hid.handle, "Hala"));
    EXPECT_FALSE(read_alias_usb(hid.handle));
    log::set_debug_enabled(false);
    EXPECT_TRUE(log.contains("[save_alias_usb] pomijam zapis aliasu — urządzenie nie jest CDC"));
    EXPECT_TRUE(hid.core->frames().empty());
}

TEST(AliasOverUsb, SaveIsConfirmedOnlyByTheAliasReadBack) {
    struct Case {
        const char* name;
        std::uint8_t command;
        sim::Fault fault;
        bool saved;
        const char* kept;  // slot 0 afterwards
        const char* error;  // the error line, or nullptr
    };
    // The reply to the write does not decide the result; the alias read back does. A confirmed
    // write that stored nothing fails, and a refused one that stored the value succeeds. In the
    // last row the value is stored but both reads stay silent, so the save still reports failure.
    const Case cases[] = {
        {"refused, nothing stored", usb_command::kNvsWrite, {.refuse = true, .not_carried_out = true}, false, "Stary",
         "[ERROR] [save_alias_usb] rejestrator nie przyjął aliasu — odczytano 'Stary'"},
        {"confirmed, nothing stored", usb_command::kNvsWrite, {.not_carried_out = true}, false, "Stary",
         "[ERROR] [save_alias_usb] rejestrator nie przyjął aliasu — odczytano 'Stary'"},
        {"refusal reply, yet stored", usb_command::kNvsWrite, {.refuse = true}, true, "Hala", nullptr},
        {"read back unanswered", usb_command::kNvsRead, {.times = 2, .no_reply = true}, false, "Hala",
         "[ERROR] [save_alias_usb] rejestrator nie przyjął aliasu — odczytano brak odpowiedzi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CdcRig rig;
        // The old alias makes "nothing stored" distinguishable from "stored", since the error line
        // quotes what was read back.
        rig.core->set_nvs_text(kAliasSlot, "Stary");
        rig.core->set_fault(c.command, c.fault);
        test::LogCapture log;
        EXPECT_EQ(save_alias_usb(rig.handle, "Hala"), c.saved);
        EXPECT_EQ(rig.core->nvs(kAliasSlot), bytes_of(c.kept));
        // Works both ways: a successful save must not log an error either.
        EXPECT_EQ(log.contains("[ERROR]"), c.error != nullptr);
        if (c.error) {
            EXPECT_TRUE(log.contains(c.error));
        }
    }
}

TEST(EraseOverUsb, ConfirmedOnlyByF0InTime) {
    for (const bool on_hid : {false, true}) {
        SCOPED_TRACE(on_hid ? "HID" : "CDC");
        // One rig is built per pass. The handle and core pointers borrow from it and are valid
        // until the pass ends.
        std::unique_ptr<CdcRig> cdc;
        std::unique_ptr<HidRig> hid;
        RecorderHandle* handle;
        sim::RecorderCore* core;
        if (on_hid) {
            hid = std::make_unique<HidRig>();
            handle = &hid->handle;
            core = hid->core.get();
        } else {
            cdc = std::make_unique<CdcRig>();
            handle = &cdc->handle;
            core = cdc->core.get();
        }
        core->add_events(5);
        EXPECT_TRUE(erase_flash_usb(*handle));
        EXPECT_EQ(core->event_count(), 0u);
        core->set_fault(usb_command::kEraseFlash, {.refuse = true});
        EXPECT_FALSE(erase_flash_usb(*handle));
        // The answer comes 400 ms after the command at the rig's 200 ms erase timeout, so it
        // arrives too late to confirm.
        core->set_fault(usb_command::kEraseFlash, {.delay = handle->timings.erase_timeout + 200ms});
        EXPECT_FALSE(erase_flash_usb(*handle));
    }
}

TEST(DiskMode, WritesTheSwitchCommandWithoutTruncating) {
    test::TempDir drive;
    ASSERT_TRUE(switch_disk_to_hid(drive.path()).ok());
    auto read = [&] {
        std::ifstream in(drive / "Readme.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(), "enterhid");
    // The command's eight bytes replace just "To jest " and the rest of the longer file stays.
    // Opening the file with truncation would lose that tail.
    std::ofstream(drive / "Readme.txt", std::ios::binary) << "To jest dluzszy plik";
    ASSERT_TRUE(switch_disk_to_hid(drive.path()).ok());
    EXPECT_EQ(read(), "enterhiddluzszy plik");
    EXPECT_FALSE(switch_disk_to_hid(drive / "missing-folder").ok());
}

}  // namespace
}  // namespace quorv::usb
