// Reading the update manifest: which documents are accepted and what they read as.
#include "update/manifest_reader.h"

#include <gtest/gtest.h>

namespace quorv::update {
namespace {

// The application's version is text, while the firmware record below has a number. The reader
// tells the two apart by JSON type.
const std::string app = R"({"version":"4.1.17","download_url":"https://h/a","checksum_sha256":"ab","file_size_bytes":5,"release_notes":"n"})";
const std::string fw = R"({"version":7,"download_url":"https://h/f","checksum_sha256":"cd","file_size_bytes":9,"release_notes":"f"})";

// Puts `rest` straight after the `app` member, so it must be empty or begin with a comma:
// `,"files":[]` gives an object with `app` and `files`.
std::string with_app(const std::string& rest) { return R"({"app":)" + app + rest + "}"; }

struct Case {
    const char* name;
    std::string body;
    bool accepted;
    // Left empty, the wording of the fault is not checked, just the rejection.
    std::string fault_part;  // a part of the fault's description
};

// Runs each document through `read_manifest` and compares acceptance and, where given, part of the
// fault.
TEST(ManifestReader, AcceptsAndRejectsAsTheRulesSay) {
    // Records may be objects or arrays in member order. An object may carry unknown keys, but
    // names are case-sensitive and `app` may not appear twice. Sizes must be written as plain
    // unsigned integers up to 18446744073709551615, so `-0` and `1e3` fail although their values
    // are whole. An array may leave out optional parts at its end: `[app]` is a manifest, five
    // values are too many. Firmware needs its first two places even when both are null, so
    // `[null]` fails.
    const std::vector<Case> cases{
        {"smallest", with_app(""), true, ""},
        {"optional nulls", with_app(R"(,"app_debug":null,"firmware":null,"files":null)"), true, ""},
        {"empty firmware object", with_app(R"(,"firmware":{})"), true, ""},
        {"undeclared keys anywhere", R"({"x":{"y":[1,null]},"app":{"version":"1","download_url":"","checksum_sha256":"","file_size_bytes":0,"release_notes":"","extra":null},"z":null})", true, ""},
        {"missing release_notes", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":1}})", false, "missing field `release_notes`"},
        {"App in place of app", R"({"App":)" + app + "}", false, "missing field `app`"},
        {"app twice", R"({"app":)" + app + R"(,"app":)" + app + "}", false, "duplicate field `app`"},
        {"size max", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":18446744073709551615,"release_notes":""}})", true, ""},
        {"size negative", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":-1,"release_notes":""}})", false, "invalid type"},
        {"size minus zero", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":-0,"release_notes":""}})", false, "invalid type"},
        {"size fraction", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":12.5,"release_notes":""}})", false, "invalid type"},
        {"size exponent", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":1e3,"release_notes":""}})", false, "invalid type"},
        {"size as text", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":"12","release_notes":""}})", false, "invalid type"},
        {"size above u64", R"({"app":{"version":"1","download_url":"u","checksum_sha256":"c","file_size_bytes":18446744073709551616,"release_notes":""}})", false, "invalid type"},
        {"firmware version 255", with_app(R"(,"firmware":{"k512w":{"version":255,"download_url":"","checksum_sha256":"","file_size_bytes":0,"release_notes":""}})"), true, ""},
        {"firmware version 256", with_app(R"(,"firmware":{"k512w":{"version":256,"download_url":"","checksum_sha256":"","file_size_bytes":0,"release_notes":""}})"), false, "expected u8"},
        {"app version as number", R"({"app":{"version":4,"download_url":"u","checksum_sha256":"c","file_size_bytes":1,"release_notes":""}})", false, "expected a string"},
        {"null for required", R"({"app":{"version":null,"download_url":"u","checksum_sha256":"c","file_size_bytes":1,"release_notes":""}})", false, "invalid type: null"},
        {"aux as four values", with_app(R"(,"files":[["lang/en.json","https://h/e","ee",3]])"), true, ""},
        {"aux with three values", with_app(R"(,"files":[["lang/en.json","https://h/e","ee"]])"), false, "invalid length 3"},
        {"aux with five values", with_app(R"(,"files":[["lang/en.json","https://h/e","ee",3,4]])"), false, "invalid length 5"},
        {"firmware [null, null]", with_app(R"(,"firmware":[null,null])"), true, ""},
        {"firmware [null]", with_app(R"(,"firmware":[null])"), false, "invalid length 1"},
        {"manifest as array", "[" + app + "]", true, ""},
        {"manifest array of five", "[" + app + ",null,null,null,null]", false, "invalid length 5"},
        {"empty body", "", false, ""},
        {"text after the value", with_app("") + " x", false, ""},
        {"white space after the value", with_app("") + " \n\t ", true, ""},
        {"html page", "<html><body>Not Found</body></html>", false, ""},
    };
    for (const Case& c : cases) {
        // A fresh text for each case keeps a fault from one document out of the next one's
        // message.
        std::string fault;
        const auto manifest = read_manifest(c.body, fault);
        // The fault is printed too, so a document rejected against expectation shows the reason.
        EXPECT_EQ(manifest.has_value(), c.accepted) << c.name << ": " << fault;
        if (!c.accepted && !c.fault_part.empty()) {
            EXPECT_NE(fault.find(c.fault_part), std::string::npos) << c.name << ": " << fault;
        }
    }
}

// Mixes the array form for firmware with the object form for files, and checks that each value
// lands in its own member.
TEST(ManifestReader, ReadsEveryRecordIntoItsMembers) {
    std::string fault;
    // The three firmware values fill `k512w`, `k513w` and `k512w_debug` in that order; the fourth
    // place is left out.
    const auto m = read_manifest(with_app(R"(,"app_debug":)" + app + R"(,"firmware":[null,)" + fw +
                                          R"(,)" + fw + R"(],"files":[{"rel_path":"a/b\\c.dll","download_url":"https://h/x","checksum_sha256":"EE","file_size_bytes":3}])"),
                                 fault);
    // Stops here on a rejected document, since the lines below dereference the result.
    ASSERT_TRUE(m) << fault;
    EXPECT_EQ(m->app.version, "4.1.17");
    EXPECT_EQ(m->app.file_size_bytes, 5u);
    // An optional compared with a plain record is equal only if it holds a value, so this also
    // proves that `app_debug` was read.
    EXPECT_EQ(m->app_debug, m->app);
    ASSERT_TRUE(m->firmware);
    EXPECT_FALSE(m->firmware->k512w);
    ASSERT_TRUE(m->firmware->k513w);
    EXPECT_EQ(m->firmware->k513w->version, 7);
    // Both places were given the same record, so equality shows that the third value went to the
    // debug member.
    EXPECT_EQ(m->firmware->k512w_debug, m->firmware->k513w);
    EXPECT_FALSE(m->firmware->k513w_debug);
    ASSERT_TRUE(m->files);
    ASSERT_EQ(m->files->size(), 1u);
    // The doubled backslash is an escape in the JSON as in the C++ literal; the path holds one.
    // The reader keeps both kinds of separator as they came.
    EXPECT_EQ(m->files->front().rel_path, "a/b\\c.dll");
    // Upper case stays: the reader does not normalise digests, so code comparing them has to allow
    // for case.
    EXPECT_EQ(m->files->front().checksum_sha256, "EE");

    const auto smallest = read_manifest(with_app(""), fault);
    ASSERT_TRUE(smallest);
    // Left-out parts read as empty optionals, not as empty records.
    EXPECT_FALSE(smallest->app_debug || smallest->firmware || smallest->files);
    // An empty list is still a list: `files` holds a value with no elements, unlike the missing
    // `files` above.
    const auto empty_files = read_manifest(with_app(R"(,"files":[])"), fault);
    ASSERT_TRUE(empty_files && empty_files->files);
    EXPECT_TRUE(empty_files->files->empty());
}

}  // namespace
}  // namespace quorv::update
