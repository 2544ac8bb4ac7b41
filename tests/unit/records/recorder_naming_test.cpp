/*
 * Checks how recorder models, connections, MAC addresses and Wi-Fi settings are turned into text,
 * numbers or a verdict. Most checks are tables of inputs with exact expected results and need no
 * set-up. The sequence counter is the exception: its value carries over from one call to the next,
 * so its test compares two successive results.
 */
#include "records/recorder_naming.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(RecorderNaming, ModelNames) {
    // Model 513 has its own name, and other nonzero models such as 600 and 514 fall back to K512.
    // Connection 1 adds no suffix, 3 adds WiFi, and 0, 2 and 7 give W. Model 0 with connection 0
    // gives the generic word without a suffix.
    const struct {
        int model, connection;
        const char* name;
    } cases[] = {{512, 1, "K512"},      {513, 1, "K513"},      {600, 1, "K512"},  {512, 2, "K512W"},
                 {513, 2, "K513W"},     {514, 3, "K512WiFi"},  {513, 3, "K513WiFi"}, {512, 0, "K512W"},
                 {513, 7, "K513W"},     {0, 0, "Rejestrator"}};
    for (const auto& c : cases) EXPECT_EQ(model_display_name(c.model, c.connection), c.name) << c.model << "/" << c.connection;
}

TEST(RecorderNaming, FormatMacAndModel) {
    EXPECT_EQ(format_mac("a1b2c3d4e5f6"), "A1:B2:C3:D4:E5:F6");
    // Input of the wrong length is still grouped in pairs from the left, so a lone last digit
    // forms its own group.
    EXPECT_EQ(format_mac("abc"), "AB:C");
    EXPECT_EQ(format_mac(""), "");
    for (int hw : {3, 4, 6}) EXPECT_EQ(model_from_hw_version(static_cast<std::uint8_t>(hw)), 513) << hw;
    for (int hw : {0, 5, 7, 255}) EXPECT_EQ(model_from_hw_version(static_cast<std::uint8_t>(hw)), 512) << hw;
}

TEST(RecorderNaming, WifiNetworkLimitsCountCharacters) {
    // A network name needs 1 to 32 characters. A password is either empty, for an open network, or
    // 8 to 63 characters long; the rows sit on both sides of these limits.
    const struct {
        std::string ssid, password;
        bool valid;
    } cases[] = {{"Biuro", "", true},
                 {"Biuro", "1234567", false},
                 {"Biuro", "12345678", true},
                 {"Biuro", std::string(63, 'x'), true},
                 {"Biuro", std::string(64, 'x'), false},
                 {"", "12345678", false},
                 {std::string(32, 'n'), "", true},
                 {std::string(33, 'n'), "", false},
                 {"Sieć", "źźźźźźźź", true}};
    for (const auto& c : cases) EXPECT_EQ(is_valid_wifi_network(c.ssid, c.password), c.valid) << c.ssid << "/" << c.password;
}

TEST(RecorderNaming, SequenceNumbersRise) {
    // The starting value is taken from the counter itself, because earlier calls in the same
    // process may already have moved it.
    const int first = next_sequence_number();
    EXPECT_EQ(next_sequence_number(), first + 1);
}

}  // namespace
}  // namespace quorv
