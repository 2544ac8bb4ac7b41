/*
 * Checks how raw file bytes become UTF-8 text and how the legacy workers file becomes records. The
 * decoder takes bytes as Windows-1250 unless a byte order mark says otherwise, and flags damage
 * while still returning text. The legacy parser then works on UTF-8, cleans the names and reports
 * refused rows as ready-made lines.
 */
#include "db/workers_file/legacy.h"
#include "db/workers_file/text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quorv {
namespace {

// Binary mode keeps the bytes exactly as written. A file that cannot be opened reads as an empty
// string.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Windows1250Text, FileWrittenByIconvDecodesPolishLetters) {
    test::TempDir dir;
    const std::string polish = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    {
        // The unnamed stream is closed at the end of its statement, so the whole text is on disk
        // before iconv reads it.
        std::ofstream(dir / "utf8.txt", std::ios::binary) << polish;
    }
    const std::string command = "iconv -f UTF-8 -t CP1250 '" + (dir / "utf8.txt").string() + "' > '" +
                                (dir / "cp1250.txt").string() + "'";
    // Needs the iconv program on the machine; a failed run stops the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string bytes = read_bytes(dir / "cp1250.txt");
    ASSERT_NE(bytes, polish);  // really a single-byte file

    const DecodedText decoded = decode_windows1250_text(bytes);
    EXPECT_EQ(decoded.utf8, polish);
    EXPECT_FALSE(decoded.had_errors);
}

TEST(Windows1250Text, BytesUndefinedInTheCodePageBecomeC1Controls) {
    // Bytes without a character in the code page, such as \x81, map to the control with the same
    // number and are not errors. The defined \x80 and \xFF become the euro sign and the dot above.
    const DecodedText decoded = decode_windows1250_text("\x81\x83\x88\x90\x98\x80\xFF");
    EXPECT_EQ(decoded.utf8, "\u0081\u0083\u0088\u0090\u0098\u20AC\u02D9");
    EXPECT_FALSE(decoded.had_errors);
}

TEST(Windows1250Text, ByteOrderMarkSelectsUnicodeAndIsDropped) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::string text;
        bool errors;
    };
    // The s suffix keeps the zero bytes of the UTF-16 cases, where a plain literal would end
    // early. In the surrogate case "=" is 0x3D, so the units are 0xD83D and 0xDE00, which join to
    // U+1F600. Damaged input gives U+FFFD and sets the error flag, while the sound characters
    // around it are kept.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "\xC5\x81" "a", "Ła", false},
        {"\xFF\xFE" "A\x00\x41\x01"s, "AŁ", false},
        {"\xFE\xFF" "\x00" "A\x01\x41"s, "AŁ", false},
        {"\xFF\xFE" "=\xD8\x00\xDE"s, "\U0001F600", false},     // surrogate pair
        {"\xFF\xFE" "=\xD8" "A\x00"s, "\uFFFD" "A", true},      // unpaired lead surrogate
        {"\xFF\xFE" "A\x00" "B"s, "A\uFFFD", true},             // odd last byte
        {"\xEF\xBB\xBF" "a\xC5" "b\xFF", "a\uFFFD" "b\uFFFD", true},
        {"\xEF\xBB\xBF" "\xE2\x82", "\uFFFD", true},            // cut-off sequence
    };
    for (const auto& c : cases) {
        const DecodedText decoded = decode_windows1250_text(c.bytes);
        EXPECT_EQ(decoded.utf8, c.text) << c.text;
        EXPECT_EQ(decoded.had_errors, c.errors) << c.text;
    }
}

TEST(LegacyWorkersFile, NamesKeepOnlyTheirAllowedCharacters) {
    // First names lose the dot and last names keep it. Digits, dashes, inner spaces and Polish
    // letters stay, while the apostrophe and the no-break space go.
    EXPECT_EQ(clean_first_name("Anna-Maria!@ Ż.1"), "Anna-Maria Ż1");
    EXPECT_EQ(clean_last_name("O'Brien-Kowalski Jr.!"), "OBrien-Kowalski Jr.");
    EXPECT_EQ(clean_last_name("Łęcka\u00A0"), "Łęcka");
}

TEST(LegacyWorkersFile, RecordsNeedTheHeadersFieldCountAndThreeFields) {
    // The header has four columns, so the two-field row is refused. The first three fields are
    // taken by position, and the comma inside the quoted name is removed by the cleaning.
    const LegacyWorkers parsed = parse_legacy_workers(
        "imie,nazwisko,karta,dzial\r\n"
        "Jan!,Nowak.,0001,X\r\n"
        "krotki,rekord\r\n"
        "\"Ewa, Maria\",Kos,0002,Y\n");
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0].first_name, "Jan");
    EXPECT_EQ(parsed.records[0].last_name, "Nowak.");
    EXPECT_EQ(parsed.records[0].tag, "0001");
    EXPECT_EQ(parsed.records[1].first_name, "Ewa Maria");
    ASSERT_EQ(parsed.error_lines.size(), 1u);
    EXPECT_EQ(parsed.error_lines[0].rfind("Błąd parsowania rekordu txt: ", 0), 0u) << parsed.error_lines[0];

    // Here the row matches its header, but two columns are too few for first name, last name and
    // tag, which gives a different error.
    const LegacyWorkers two_columns = parse_legacy_workers("a,b\nJan,Nowak\n");
    EXPECT_TRUE(two_columns.records.empty());
    EXPECT_EQ(two_columns.error_lines, std::vector<std::string>{"Błędny format rekordu: 2 kolumn (oczekiwano 3)"});

    EXPECT_TRUE(parse_legacy_workers("imie,nazwisko,karta\n").records.empty());
}

}  // namespace
}  // namespace quorv
