// The udev rules that setup installs give the seat's user the devices the program opens.
#include "keyboard_rfid/reader_reports.h"
#include "support/read_file.h"
#include "usb/recorder_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace quorv {
namespace {

using Rule = std::tuple<std::string, std::string, std::string>;  // subsystem, vendor, product

// Pads to four lowercase digits, as the rule pattern captures them: 0x1a becomes "001a". A 16-bit
// id never needs more, so the buffer has room for the terminator.
std::string hex4(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

TEST(UdevRules, EachDeviceNodeTheProgramOpensIsTaggedForTheSeatUser) {
    const char* source = std::getenv("QUORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::istringstream rules(test::read_file(std::filesystem::path(source) / "packaging/udev/60-quorv.rules"));
    // The whole line has to match, so the uaccess tag must come last, while other keys may stand
    // between the subsystem and the vendor id.
    const std::regex rule(R"re(SUBSYSTEM=="(\w+)",.*ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    std::set<Rule> found;
    for (std::string line; std::getline(rules, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch parts;
        // A rule written in another form stops the test here instead of being silently left out of
        // the comparison.
        ASSERT_TRUE(std::regex_match(line, parts, rule)) << line;
        found.insert({parts[1], parts[2], parts[3]});
    }
    const std::string reader_vendor = hex4(keyboard_rfid::reader_vendor_id);
    const std::string reader_product = hex4(keyboard_rfid::reader_product_id);
    const std::set<Rule> expected{
        {"tty", hex4(usb::kCdcRecorderVendor), hex4(usb::kCdcRecorderProduct)},
        {"hidraw", hex4(usb::kHidRecorderVendor), hex4(usb::kHidRecorderProduct)},
        {"input", reader_vendor, reader_product},
        {"hidraw", reader_vendor, reader_product},
    };
    // Comparing whole sets fails on a missing rule and also on an extra one.
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace quorv
