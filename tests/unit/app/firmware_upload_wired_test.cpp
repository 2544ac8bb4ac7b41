// A firmware file uploaded through the real program in this process to simulated recorders (a CDC
// one behind a pseudo-terminal, a network one on 127.0.0.1): the card's "Wgraj firmware z pliku"
// is clicked on the devices page, the file dialog is scripted, and the popups follow the upload.
// The card's update button asks first when no newer firmware is on offer, and the update then
// comes from the update server simulator.
#include "sim/update/update_server_sim.h"
#include "support/scripted_dialogs.h"
#include "update/sha256.h"
#include "wired_recorders.h"

#include <optional>

#include <gtest/gtest.h>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

// Matches the recorder that add_cdc(0x56, ...) creates: that argument is the last byte of the
// address, so a test adding another byte would need another constant to find its card.
constexpr const char* kCdcMac = "24:0A:C4:12:34:56";

// A test adds its simulated recorders, calls open_devices_page, waits for recorders_listed and
// only then clicks on a card. The popups are checked by type, and the two percent lists keep what
// the progress bars showed.
class FirmwareUploadWired : public WiredRecorders {
protected:
    ScriptedDialogs::Installed dialogs;
    // Holds one entry per change signal since open_devices_page and is not cleared between
    // uploads, so a second upload in the same test appends to the first one's values.
    std::vector<int> write_percents;
    std::vector<int> restart_percents;

    void SetUp() override {
        WiredRecorders::SetUp();
        ::setenv("QUORV_UPDATE_URL", "https://127.0.0.1:9", 1);  // an update server that is not there
    }
    void TearDown() override {
        WiredRecorders::TearDown();
        ::unsetenv("QUORV_UPDATE_URL");
    }

    void open_devices_page() {
        // The window and its UiFirmware object are used right below, so the program has to be
        // started first.
        start();
        window->navigate(static_cast<int>(Page::Devices));
        auto& firmware = window->global<UiFirmware>();
        QObject::connect(&firmware, &UiFirmware::write_percent_changed,
                         [this, &firmware] { write_percents.push_back(firmware.get_write_percent()); });
        QObject::connect(&firmware, &UiFirmware::restart_percent_changed,
                         [this, &firmware] { restart_percents.push_back(firmware.get_restart_percent()); });
    }
    // Null when no connected recorder has this address, so a caller that dereferences the result
    // must know the recorder is listed.
    const UiDeviceRow* row_of(const std::string& mac) {
        for (const UiDeviceRow& row : devices().get_connected_devices().rows())
            if (row.mac == mac) return &row;
        return nullptr;
    }
    // Picks the file through the card's service action.
    void upload(const char* mac, const std::string& bytes) {
        const fs::path file = home() / "firmware.bin";
        write(file, bytes);
        // Set before the click, because the click is what opens the dialog that takes this answer.
        dialogs->answers = {file};
        click_in(mac, "firmware_file_button");
    }
    // A popup written in QML has a run-time class name such as FirmwareDonePopup_QMLTYPE_12;
    // cutting at "_QML" leaves FirmwareDonePopup. Without that suffix find gives npos and the
    // whole name is kept.
    std::vector<std::string> open_popup_types() {
        std::vector<std::string> out;
        // Qt sets "opened" only once the enter transition is over, so a popup still appearing or
        // closing is not listed.
        for (QObject* o : driver.all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); })) {
            const std::string name = o->metaObject()->className();
            out.push_back(name.substr(0, name.find("_QML")));
        }
        return out;
    }
    // Compares the whole list, not just membership: a second popup open at the same time keeps
    // this false until it closes or the wait runs out.
    bool only_open(const char* type) {
        return wait_for([&] { return open_popup_types() == std::vector<std::string>{type}; }, 30000);
    }
    // Waits until every popup is gone, so the next only_open cannot match the popup that was just
    // closed.
    void close_result() {
        driver.click(driver.named("close_button"));
        ASSERT_TRUE(wait_for([&] { return open_popup_types().empty(); }));
    }
    // Gives 3, 10, 17 and so on, wrapping after 255 to 6, and repeats every 256 bytes.
    // Neighbouring bytes differ, so a lost or swapped byte shows when the received image is
    // compared.
    static std::string image(std::size_t size) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7 + 3) & 0xFF);
        return bytes;
    }
};

TEST_F(FirmwareUploadWired, AFileReachesTheUsbRecorderAndTheDonePopupFollowsTheProgress) {
    add_cdc(0x56, 0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    const std::string bytes = image(5000);
    upload(kCdcMac, bytes);

    // The progress popup has to be caught before the done popup is awaited: the texts checked next
    // belong to it.
    ASSERT_TRUE(only_open("FirmwareProgressPopup"));
    EXPECT_EQ(dialogs->opens.size(), 1u);
    EXPECT_EQ(text_named("title"), "Rejestrator K513W (MAC:24:0A:C4:12:34:56)");
    EXPECT_EQ(text_named("previous_marker"), " 1.0.7");
    EXPECT_EQ(text_named("arrow_marker"), " -> ");
    // A file picked from disk comes with no offered version to show, and no download row appears
    // either, as nothing is fetched.
    EXPECT_EQ(text_named("target_marker"), "nieznana");
    EXPECT_EQ(driver.named("download_row"), nullptr);

    ASSERT_TRUE(only_open("FirmwareDonePopup"));
    const auto written = cdc(0).core().ota_image();
    EXPECT_EQ(std::string(written.begin(), written.end()), bytes);
    EXPECT_GT(write_percents.size(), 2u) << "the write bar rises in steps";
    EXPECT_EQ(write_percents.back(), 100);
    // Order is checked from the second recorded value on; the first one may be higher than its
    // successor.
    EXPECT_TRUE(std::is_sorted(write_percents.begin() + 1, write_percents.end()));
    ASSERT_FALSE(restart_percents.empty());
    EXPECT_EQ(restart_percents.back(), 100);
    // The simulated recorder still reports 1.0.7 after taking the image, the same version the
    // progress popup gave as the previous one.
    EXPECT_EQ(text_named("second_line"), "Zainstalowana wersja: 1.0.7");
    close_result();
}

TEST_F(FirmwareUploadWired, AFileReachesTheNetworkRecorderAndDiscoveryResumesAfterwards) {
    auto& recorder = add_wifi(0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    const std::string bytes = image(3000);
    upload(kWifiMac, bytes);
    ASSERT_TRUE(only_open("FirmwareProgressPopup"));
    ASSERT_TRUE(only_open("FirmwareDonePopup"));
    EXPECT_EQ(recorder.uploaded(), bytes);
    EXPECT_EQ(write_percents.back(), 100);
    EXPECT_FALSE(wiring->wifi.shared.ota_pending->load()) << "the upload's end lets discovery run again";
    close_result();

    // A recorder that acknowledges nothing: the upload stops with the failed popup.
    recorder.set_ota_ack([](std::size_t) { return 0u; });
    // The recorder now acknowledges 0 bytes of whatever it is sent, so this upload of the same
    // bytes cannot advance.
    upload(kWifiMac, bytes);
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(text_named("second_line"), "Połączenie z urządzeniem zostało zerwane");
    EXPECT_FALSE(wiring->wifi.shared.ota_pending->load());
    // The card's status carries the technical reason while the popup has the plain one. The count
    // is 0 because nothing was acknowledged; rfind from position 0 checks only the start, leaving
    // the rest of the message open.
    EXPECT_EQ(row_of(kWifiMac)->status_text.rfind("OTA data send error at 0 bytes: ", 0), 0u) << row_of(kWifiMac)->status_text;
}

TEST_F(FirmwareUploadWired, AnEmptyFileFailsOnBothLinksWithoutReachingTheRecorder) {
    add_cdc(0x56, 0);
    auto& recorder = add_wifi(0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    for (const char* mac : {kCdcMac, kWifiMac}) {
        SCOPED_TRACE(mac);
        upload(mac, "");
        ASSERT_TRUE(only_open("FirmwareFailedPopup"));
        close_result();
    }
    EXPECT_TRUE(cdc(0).core().ota_image().empty());
    EXPECT_EQ(cdc(0).core().ota_declared_length(), 0u);
    EXPECT_EQ(recorder.uploaded(), "");
    // An empty uploaded() alone would also fit an upload request with an empty body, so the
    // requested paths are searched to show that none was made.
    for (const std::string& target : recorder.targets()) EXPECT_EQ(target.find("/ota"), std::string::npos) << target;
}

TEST_F(FirmwareUploadWired, ARecorderUnpluggedBeforeTheUploadEndsInTheFailedPopup) {
    add_cdc(0x56, 0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    // The button must exist and be enabled while the recorder is still plugged in, otherwise the
    // later click could not start an upload.
    ASSERT_TRUE(wait_for([&] { return part(kCdcMac, "firmware_file_button") && part(kCdcMac, "firmware_file_button")->isEnabled(); }));
    cdc(0).unplug();  // the cable is out; the next scan has not noticed yet
    upload(kCdcMac, image(2000));
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(text_named("second_line"), "Połączenie z urządzeniem zostało zerwane");
    EXPECT_EQ(row_of(kCdcMac)->status_text.rfind("Blad podczas aktualizacji: ", 0), 0u);
    // The failure must also clear the row's uploading mark, not just open the popup.
    EXPECT_FALSE(row_of(kCdcMac)->uploading);
}

// No newer firmware on offer: the card's update button asks first; continuing starts the server
// update, which without the update server's manifest ends failed.
TEST_F(FirmwareUploadWired, TheUpdateButtonWithoutAnOfferAsksBeforeTheUpdate) {
    add_cdc(0x56, 0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    click_in(kCdcMac, "firmware_update_button");
    ASSERT_TRUE(only_open("ForceFirmwarePopup"));
    driver.click(driver.named("cancel_button"));
    ASSERT_TRUE(wait_for([&] { return open_popup_types().empty(); }));
    // Still 0 after cancelling: the question alone starts no update. Continuing below raises it to
    // 1.
    EXPECT_EQ(window->global<UiFirmware>().get_firmware_open_tick(), 0);

    click_in(kCdcMac, "firmware_update_button");
    ASSERT_TRUE(only_open("ForceFirmwarePopup"));
    // Read while the question is open, to compare with the recorder the update then acts on.
    const QString asked_for = devices().get_firmware_target_text();
    driver.click(driver.named("continue_button"));
    ASSERT_TRUE(wait_for([&] { return window->global<UiFirmware>().get_firmware_open_tick() == 1; }));
    EXPECT_EQ(devices().get_action_device_text(), asked_for);
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(text_named("second_line"), "Nie udało się pobrać oprogramowania z serwera aktualizacji");
    close_result();

    // The next update, from a file, fails at the recorder: the server is not blamed for it.
    upload(kCdcMac, "");
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(text_named("second_line"), "Połączenie z urządzeniem zostało zerwane");
}

// The update server as the forced update finds it: none, or one whose manifest calls the
// recorder's 1.0.7 the newest, with or without its image.
enum class UpdateServer { None, WithoutImage, WithImage };

struct ForcedUpdateCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ between cases.
    const char* what;
    UpdateServer server;
    const char* card_verdict;  // the card's part that tells the check's result
    const char* question;
    const char* result_popup;
    const char* second_line;
};

class ForcedFirmwareUpdateWired : public FirmwareUploadWired, public ::testing::WithParamInterface<ForcedUpdateCase> {
protected:
    // Stays empty in the None case, where no server runs.
    std::optional<sim::UpdateServerSim> server;

    void SetUp() override {
        FirmwareUploadWired::SetUp();
        // Returning here leaves the address set by the base SetUp, where no update server answers.
        if (GetParam().server == UpdateServer::None) return;
        fs::create_directories(home() / "certs");
        server.emplace(home() / "certs");
        using File = sim::UpdateServerSim::File;
        const std::string firmware = image(4000);
        // Without the image the manifest below still names /fw, so the version check succeeds and
        // only the download fails.
        if (GetParam().server == UpdateServer::WithImage) server->set_file("/fw", File::serve(firmware));
        // Checksum and size are computed from the same bytes that /fw serves, so a served image
        // agrees with its manifest entry.
        const std::string entry = R"({"version":7,"download_url":")" + server->base_url() + R"(/fw","checksum_sha256":")" +
                                  update::sha256_hex(firmware) + R"(","file_size_bytes":)" +
                                  std::to_string(firmware.size()) + R"(,"release_notes":""})";
        server->set_file("/manifest.json",
                         File::serve(sim::manifest_json("4.1.16", server->base_url() + "/app", "00", 1,
                                                        R"(,"firmware":{"k513w":)" + entry + "}"),
                                     "application/json"));
        ::setenv("QUORV_UPDATE_URL", server->base_url().c_str(), 1);
        ::setenv("QUORV_CA_FILE", server->certificates().ca.c_str(), 1);
    }
    void TearDown() override {
        FirmwareUploadWired::TearDown();
        ::unsetenv("QUORV_CA_FILE");
        // The server goes last, so it is still there while the base class tears the program down.
        server.reset();
    }
};

TEST_P(ForcedFirmwareUpdateWired, TheQuestionAndTheFailureTellWhatTheUpdateServerGave) {
    const ForcedUpdateCase& c = GetParam();
    add_cdc(0x56, 0);
    open_devices_page();
    ASSERT_TRUE(recorders_listed());
    // The question's wording depends on the check's result, so the card must show that result
    // before the button is clicked.
    ASSERT_TRUE(wait_for([&] { return part(kCdcMac, c.card_verdict) != nullptr; }, 30000));
    click_in(kCdcMac, "firmware_update_button");
    ASSERT_TRUE(only_open("ForceFirmwarePopup"));
    EXPECT_EQ(text_named("force_message"), c.question);
    driver.click(driver.named("continue_button"));
    ASSERT_TRUE(only_open(c.result_popup));
    EXPECT_EQ(text_named("second_line"), c.second_line);
}

// The last two cases ask the same question, since the check sees only the manifest; whether the
// image exists shows only in the result popup.
const ForcedUpdateCase forced_update_cases[] = {
    {"NoServer", UpdateServer::None, "firmware_check_failed",
     "Nie udało się sprawdzić wersji oprogramowania. Czy kontynuować?", "FirmwareFailedPopup",
     "Nie udało się pobrać oprogramowania z serwera aktualizacji"},
    {"NoImageOnTheServer", UpdateServer::WithoutImage, "firmware_current_b",
     "Wygląda na to, że rejestrator jest zaktualizowany do najnowszej wersji. Czy kontynuować?", "FirmwareFailedPopup",
     "Nie udało się pobrać oprogramowania z serwera aktualizacji"},
    {"ImageOnTheServer", UpdateServer::WithImage, "firmware_current_b",
     "Wygląda na to, że rejestrator jest zaktualizowany do najnowszej wersji. Czy kontynuować?", "FirmwareDonePopup",
     "Zainstalowana wersja: 1.0.7"},
};
// The generator ends each test name with the case's own word, such as NoServer, instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Servers, ForcedFirmwareUpdateWired, ::testing::ValuesIn(forced_update_cases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quorv::test
