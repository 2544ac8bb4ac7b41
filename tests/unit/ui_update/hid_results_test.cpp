// The HID thread's results applied to the real globals of a main window.
#include "link_window.h"
#include "records/recorder_naming.h"
#include "ui_update/window_hid_results.h"

#include <gmock/gmock.h>

namespace quorv::test {
namespace {

using ::testing::ElementsAre;

const std::string kCdcMac = "24:0A:C4:12:34:56";

// The card number takes registers 11 to 15 and the rest stay zero. The bytes 00 12 AB 34 CD there
// are read as the tag 0012AB34CD.
usb::RecorderRegisters with_card(std::array<std::uint8_t, 5> card) {
    usb::RecorderRegisters registers{};
    std::copy(card.begin(), card.end(), registers.begin() + 11);
    return registers;
}

UiDeviceRow attached(UiDeviceRow row, bool usb, int order) {
    row.usb_attached = usb;
    row.connect_order = order;
    return row;
}

struct HidResultsTest : LinkWindow {
    void SetUp() override {
        // The base creates the window, and devices() reaches through it, so this call comes first.
        LinkWindow::SetUp();
        devices().set_connected_devices({recorder_row("K512", 512, 1), recorder_row("K513", 513, 1)});
    }

    // This is initialised before SetUp, while window is still null. That works because the poster
    // keeps the fixture and uses the window only when a closure is posted; results must therefore
    // not be called before SetUp.
    std::shared_ptr<usb::HidResults> results = window_hid_results(poster());
};

TEST_F(HidResultsTest, PlaceholderRowsReplaceTheUsbDevices) {
    results->placeholder_rows({"diskmode:/media/rec", "/dev/hidraw0"});
    const auto& rows = devices().get_usb_devices();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).mac, "diskmode:/media/rec");
    EXPECT_EQ(rows.at(1).mac, "/dev/hidraw0");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i).connection, 1);
        EXPECT_TRUE(rows.at(i).aux_flag_a) << "a placeholder shows as connecting";
    }
    // An empty list is a result too: it clears the earlier placeholders instead of leaving them
    // shown.
    results->placeholder_rows({});
    EXPECT_EQ(devices().get_usb_devices().size(), 0u);
}

TEST_F(HidResultsTest, PresenceMarksRowsThatChangedAndKeepsTheOrderOfThoseThatDidNot) {
    // The present rows get negative, distinct orders, so the expected first row after sorting is
    // K513 with -3. K512 stands first here and is detached, so finding K513 at the top proves that
    // the list was sorted.
    devices().set_connected_devices({attached(recorder_row("K512", 512, 1), false, 0),
                                     attached(recorder_row("K513", 513, 1), true, -3),
                                     attached(recorder_row("K512-2", 512, 1), true, -2),
                                     attached(recorder_row("AA:BB:CC:DD:EE:FF", 513, 2), true, -1)});
    // Reading the number also uses it up, so the next row to arrive gets before + 1.
    const int before = next_sequence_number();
    // K999 has no row and adds nothing to the count. K512 arrives and K512-2 leaves, so K512, K513
    // and the recorder in neither list make 3.
    results->presence({"K512", "K513", "K999"}, {"K512-2"});
    EXPECT_TRUE(row("K512").usb_attached);
    EXPECT_EQ(row("K512").connect_order, before + 1) << "a row that arrives takes the next sequence number";
    EXPECT_EQ(row("K513").connect_order, -3) << "a row already present keeps its sequence number";
    EXPECT_FALSE(row("K512-2").usb_attached);
    EXPECT_TRUE(row("AA:BB:CC:DD:EE:FF").usb_attached) << "only the lost recorders are detached";
    EXPECT_EQ(window->get_connected_count(), 3);
    EXPECT_EQ(devices().get_connected_devices().at(0).mac, "K513") << "the list is sorted again";

    // The same recorders reported again change nothing. The number read below is before + 2,
    // directly after the one K512 took, so this call used none.
    results->presence({"K512", "K513", "K999"}, {});
    EXPECT_EQ(row("K512").connect_order, before + 1);
    EXPECT_EQ(next_sequence_number(), before + 2) << "no row took a number";
    EXPECT_EQ(window->get_connected_count(), 3);

    // An empty present list does not detach the rest: the recorder named in neither list stays
    // attached and makes the count 1.
    results->presence({}, {"K512", "K513"});
    EXPECT_FALSE(row("K512").usb_attached || row("K513").usb_attached);
    EXPECT_EQ(window->get_connected_count(), 1);
}

TEST_F(HidResultsTest, NewRecorderIsInsertedAndGetsItsVersionWhenItGaveOne) {
    UiDeviceRow k512 = recorder_row("K512", 512, 1);
    k512.firmware_number = 3;
    k512.firmware_text = "1.0.3";
    UiDeviceRow k513 = recorder_row("K513", 513, 1);
    k513.update_available = true;
    devices().set_connected_devices({k512, k513});
    std::vector<std::string> version_at_insert;
    // This handler takes the place of the fixture's, so it has to fill inserted itself. It also
    // notes the row's version at the moment of the insert, which the final state could not show.
    devices().on_insert_mac([&](const QString& mac, int model, int connection) {
        inserted.push_back({mac.toStdString(), model, connection});
        version_at_insert.push_back(row(mac.toStdString()).firmware_text);
    });

    // The last two values are the version read. K513 gives 7 and 1.0.7, which go into its row
    // after the insert and clear update_available; K512 gives -1 and an empty text, which must not
    // overwrite its stored 1.0.3.
    results->new_recorder({"/dev/hidraw0", "K513", 513, 1, 7, "1.0.7"});
    results->new_recorder({"/dev/hidraw1", "K512", 512, 1, -1, ""});

    EXPECT_EQ(inserted, (std::vector<Inserted>{{"K513", 513, 1}, {"K512", 512, 1}}));
    EXPECT_THAT(version_at_insert, ElementsAre("", "1.0.3")) << "the version follows the insert";
    EXPECT_EQ(row("K513").firmware_number, 7);
    EXPECT_EQ(row("K513").firmware_text, "1.0.7");
    EXPECT_FALSE(row("K513").update_available);
    EXPECT_EQ(row("K512").firmware_number, 3) << "no version read: the row keeps its own";
    EXPECT_EQ(row("K512").firmware_text, "1.0.3");
}

TEST_F(HidResultsTest, CommandResultsShowTheirStatusCodes) {
    devices().set_connected_devices({recorder_row(kCdcMac, 513, 2, "Brama")});
    results->time_sync(kCdcMac, true);
    EXPECT_EQ(window->get_time_sync_code(), "OK_TIME_SYNC");
    EXPECT_EQ(window->get_time_sync_text().toStdString(), label(kCdcMac));
    EXPECT_NE(label(kCdcMac), kCdcMac) << "the popup names the recorder by its label";
    // There is no row for this recorder, so its label falls back to the MAC as given.
    results->time_sync("K513-2", false);
    EXPECT_EQ(window->get_time_sync_code(), "ERR_TIME_SYNC");
    EXPECT_EQ(window->get_time_sync_text(), "K513-2");
    results->erase_result(true);
    EXPECT_EQ(window->get_device_clear_code(), "OK_ERASE_FLASH");
    results->erase_result(false);
    EXPECT_EQ(window->get_device_clear_code(), "ERR_ERASE_FLASH");
    results->fetched_count(4);
    EXPECT_EQ(window->get_fetched_events_count(), 4);
    results->fetch_failed();
    // The list holds the whole sequence: two time syncs, two erasures and the failed fetch. The
    // fetched count opens no popup, as an extra entry would show here.
    EXPECT_THAT(popups, ElementsAre("TimeSyncPopup", "TimeSyncPopup", "DeviceClearPopup", "DeviceClearPopup",
                                    "FetchFailedPopup"));
}

TEST_F(HidResultsTest, DownloadedRowsReplaceTheModelBeforeEventsDownloaded) {
    std::vector<std::size_t> rows_at_register;
    // This replaces the fixture's handler and notes how many downloaded rows the model holds when
    // registration is asked for. It must already be 2, since registering before the model is
    // filled would work on old rows.
    window->on_register_events([&](const QString& mac) {
        registered.push_back(mac.toStdString());
        rows_at_register.push_back(window->global<UiReadState>().get_downloaded_events().size());
    });
    // The second event is empty in all its fields and must still arrive as a row, not be dropped.
    const std::vector<FetchedEvent> rows{{"2025-03-01T08:00:00Z", "Start", "RFID", "00AABBCC01"}, {}};
    results->events("K513", rows);
    EXPECT_EQ(window->global<UiReadState>().get_downloaded_events().rows(), rows);
    EXPECT_THAT(registered, ElementsAre("K513")) << "the download moves on to registering its rows under its MAC";
    EXPECT_THAT(rows_at_register, ElementsAre(2u));
}

TEST_F(HidResultsTest, PresentedTagIsOfferedWhenNewAndSelectedWhenKnown) {
    devices().set_connected_devices({recorder_row(kCdcMac, 513, 2, "Brama")});
    auto& tags = window->global<UiTags>();
    // Both lists hold the same tags in the same order, so the known tag has index 1 in either.
    tags.set_all_tags({{"00AABBCC01", "", false}, {"0012AB34CD", "", true}});
    tags.set_visible_tags({{"00AABBCC01", "", false}, {"0012AB34CD", "", true}});
    auto& read_state = window->global<UiReadState>();

    // Five zero bytes mean that no card is waiting. The check is on posts, so the result has to be
    // dropped before anything reaches the UI thread.
    results->last_registers(kCdcMac, with_card({0, 0, 0, 0, 0}));
    EXPECT_EQ(posts, 0) << "no card waiting posts nothing";

    results->last_registers(kCdcMac, with_card({0x00, 0x12, 0xAB, 0x34, 0xCD}));
    EXPECT_EQ(tags.get_selected_tag_index(), 1);
    EXPECT_EQ(read_state.get_new_tag_token(), "") << "a known tag is only selected";

    // Only the last byte differs from the known tag, CE for CD, so the whole number has to be
    // compared. The single popup below also shows that the known tag opened none.
    results->last_registers(kCdcMac, with_card({0x00, 0x12, 0xAB, 0x34, 0xCE}));
    EXPECT_EQ(read_state.get_new_tag_token(), "0012AB34CE");
    EXPECT_EQ(read_state.get_new_tag_device().toStdString(), label(kCdcMac));
    EXPECT_THAT(popups, ElementsAre("NewTagPopup"));
}

}  // namespace
}  // namespace quorv::test
