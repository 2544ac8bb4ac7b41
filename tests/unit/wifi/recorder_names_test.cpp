#include "wifi/discovered_recorders.h"
#include "wifi/recorder_names.h"

#include <gtest/gtest.h>

namespace quorv::wifi {
namespace {

TEST(RecorderNames, BaseUrl) {
    EXPECT_EQ(base_url("a1b2c3d4e5f6.local/"), "http://a1b2c3d4e5f6.local");
    EXPECT_EQ(base_url("https://a1b2c3d4e5f6.local//"), "https://a1b2c3d4e5f6.local");
    EXPECT_EQ(base_url(""), "http://");
    EXPECT_EQ(base_url(" x "), "http:// x ");
}

TEST(RecorderNames, NormalizeDeviceUrl) {
    const std::pair<const char*, const char*> cases[] = {
        {"a1b2c3d4e5f6", "a1b2c3d4e5f6.local"},
        {" a1b2c3d4e5f6.local/ ", "a1b2c3d4e5f6.local"},
        {"A1B2C3D4E5F6.LOCAL", "A1B2C3D4E5F6.LOCAL"},
        {"192.168.1.20", "192.168.1.20"},
        {"fe80::1", "fe80::1"},
        {"http://a1b2c3d4e5f6//", "http://a1b2c3d4e5f6"},
        {"", ".local"},
    };
    for (const auto& [name, address] : cases) EXPECT_EQ(normalize_device_url(name), address) << name;
}

TEST(DiscoveredRecorders, LooksUpBothWays) {
    DiscoveredRecorders recorders;
    recorders.replace({{"A1:B2:C3:D4:E5:F6", "a1b2c3d4e5f6.local"}});
    EXPECT_EQ(wifi_mac_of(recorders, "a1b2c3d4e5f6.local"), "A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(wifi_mac_of(recorders, "A1B2C3D4E5F6.local"), "A1B2C3D4E5F6.local");
    EXPECT_EQ(recorders.address_of("A1:B2:C3:D4:E5:F6"), "a1b2c3d4e5f6.local");
    EXPECT_EQ(recorders.address_of("00:00"), std::nullopt);
}

}  // namespace
}  // namespace quorv::wifi
