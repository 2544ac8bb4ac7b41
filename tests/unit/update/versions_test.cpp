// Version texts, the comparison with the running build, and the offered build.
#include "update/app_check.h"
#include "update/versions.h"

#include <gtest/gtest.h>

namespace quorv::update {
namespace {

// The text is split at the dots, and a piece that is no unsigned 32-bit number is dropped while
// the rest still counts: 4.-1.2 gives 4, 2. One leading plus is accepted, two are not, and
// 4294967296 is one too large.
TEST(Versions, ParseKeepsOnlyPlainNumberPieces) {
    const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> cases{
        {"4.1.16", {4, 1, 16}},    {"4..1", {4, 1}},          {"4.1.x", {4, 1}},
        {"4.01.17", {4, 1, 17}},   {"+4.1", {4, 1}},          {"4.-1.2", {4, 2}},
        {"4. 1.2", {4, 2}},        {"4.1.rc1", {4, 1}},       {"4.16b.2", {4, 2}},
        {"4294967295.4294967296", {4294967295u}},             {"", {}},
        {"abc", {}},               {"v4.1.17", {1, 17}},      {"++4", {}},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(parse_version(text), parts) << text;
}

TEST(Versions, NewerThanTheRunningBuild) {
    // The expectations below hold only for this running version.
    EXPECT_EQ(running_version(), "4.1.16");
    const std::vector<std::pair<std::string, bool>> cases{
        {"4.1.17", true},  {"4.2", true},     {"5", true},        {"4.1.16", false}, {"4.1.15", false},
        {"4.1", false},    {"4.1.16.1", true}, {"4.1.16.0", true}, {"4.1.x", false},  {"v4.1.17", false},
        {"4.01.17", true}, {"", false},
    };
    for (const auto& [candidate, newer] : cases)
        EXPECT_EQ(is_newer_version(candidate, running_version()), newer) << candidate;
}

TEST(Versions, TheOfferIsTheDevelopmentBuildWhenThereIsOne) {
    UpdateManifest manifest;
    manifest.app.version = "4.1.17";
    EXPECT_EQ(app_entry(manifest).version, "4.1.17");
    // A copy, so changing its version leaves the release at 4.1.17.
    manifest.app_debug = manifest.app;
    manifest.app_debug->version = "4.1.15";
    EXPECT_EQ(app_entry(manifest).version, "4.1.15");
}

}  // namespace
}  // namespace quorv::update
