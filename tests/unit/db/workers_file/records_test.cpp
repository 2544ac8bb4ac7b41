/*
 * Checks the CSV layer of the workers file on strings alone, without a database. The lower half
 * formats one row and splits text into records with their starting line; the upper half maps
 * columns by the header's names into WorkerRecord values and collects one error per refused row.
 * The tests follow data both ways, so a change to the quoting or the header has to keep the round
 * trips equal.
 */
#include "db/workers_file/csv.h"
#include "db/workers_file/records.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorv {
namespace {

using Fields = std::vector<std::string>;

TEST(WorkersCsv, QuotesOnlyWhereNeededAndReadsItBack) {
    // A lone carriage return needs quotes too, since the reader ends a record at it. The empty
    // last field is written bare, leaving a trailing comma before the line break.
    const Fields fields = {"plain", "a,b", "say \"hi\"", "two\nlines", "cr\rhere", ""};
    const std::string row = format_csv_row(fields);
    EXPECT_EQ(row, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\rhere\",\n");
    const auto records = read_csv_records(row);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, fields);
}

TEST(WorkersCsv, RecordsEndAtAnyLineBreakAndBlankLinesAreSkipped) {
    const auto records = read_csv_records("a,b\r\nc,d\re,f\n\n\r\ng,\"h\r\ni\"\nj,k");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].fields, (Fields{"c", "d"}));
    EXPECT_EQ(records[2].fields, (Fields{"e", "f"}));
    EXPECT_EQ(records[3].fields, (Fields{"g", "h\r\ni"}));
    EXPECT_EQ(records[3].line, 6u);
    EXPECT_EQ(records[4].fields, (Fields{"j", "k"}));
    EXPECT_EQ(records[4].line, 8u);
}

TEST(WorkersCsv, RowsRoundTripThroughTheHeader) {
    // The second worker has no tags and an empty position, so empty fields must come back as empty
    // values and no tags as an empty list.
    const std::vector<WorkerRecord> workers = {
        {7, "Jan", "Nowak, Jr.", "Magazyn", "", {"0001", "0002"}},
        {12, "Zoë \"Z\"", "Łęcka", "", "Biuro", {}},
    };
    std::string text = worker_csv_header();
    // Rows are appended straight to the header, which works because both end with their own line
    // break.
    for (const auto& w : workers) text += format_worker_row(w);
    EXPECT_EQ(text.substr(0, text.find('\n')), "id,firstName,lastName,position,department,rfidTags");
    const WorkerRows parsed = parse_worker_rows(text);
    EXPECT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.records, workers);
}

TEST(WorkersCsv, ColumnsAreFoundByNameAndTagsAreOptional) {
    // The byte order mark is a literal of its own because the "de" of "department" would otherwise
    // be read as more digits of the \xBF escape. The mark must not become part of the first
    // column's name. The columns come in another order, the id carries a plus sign, and there is
    // no rfidTags column, which leaves the tag list empty.
    const WorkerRows parsed = parse_worker_rows(
        "\xEF\xBB\xBF"
        "department,lastName,id,firstName,position\n"
        "D,Nowak,+3,Jan,P\n");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0], (WorkerRecord{3, "Jan", "Nowak", "P", "D", {}}));

    // Splitting "-12--34-" at each dash gives empty pieces at both ends and in the middle; they
    // are dropped and only 12 and 34 remain.
    const WorkerRows tags =
        parse_worker_rows("id,firstName,lastName,position,department,rfidTags\n1,a,b,c,d,-12--34-\n");
    ASSERT_EQ(tags.records.size(), 1u);
    EXPECT_EQ(tags.records[0].rfid_tags, (Fields{"12", "34"}));
}

TEST(WorkersCsv, BadRowsAreRefusedOneByOne) {
    const std::string header = "id,firstName,lastName,position,department,rfidTags\n";
    // Each bad row costs one error and does not stop the rows after it. The twenty-digit id is
    // above the 64-bit maximum of 9223372036854775807, and \xC5 starts a two-byte character that
    // the comma cuts off.
    const WorkerRows parsed = parse_worker_rows(header +
                                                "x,a,b,c,d,\n"     // id not a number
                                                ",a,b,c,d,\n"      // empty id
                                                "1,a,b,c,d\n"      // one field short
                                                "2,\xC5,b,c,d,\n"  // invalid UTF-8
                                                "99999999999999999999,a,b,c,d,\n"
                                                "3,ok,b,c,d,\n");
    EXPECT_EQ(parsed.errors.size(), 5u);
    ASSERT_EQ(parsed.records.size(), 1u);
    EXPECT_EQ(parsed.records[0].first_name, "ok");
}

TEST(WorkersCsv, AnUnusableHeaderRefusesEveryRow) {
    // Each header breaks one rule, and the names must match exactly, case included.
    const char* headers[] = {
        "id,FirstName,lastName,position,department\n",            // wrong case
        "id,firstName,lastName,position,department,extra\n",      // column outside the six
        "id,firstName,lastName,position\n",                       // missing column
    };
    for (const char* header : headers) {
        // two rows of the header's width: "1,,,...,"
        std::string row = header;
        // Reduces the header to its separators: "id,firstName,lastName,position\n" becomes ",,,\n"
        // and, with the 1 put in front, "1,,,\n". The row has the right width and a valid id, so
        // only the header can be the reason for refusing it.
        for (char& c : row)
            if (c != ',' && c != '\n') c = '\0';
        std::erase(row, '\0');
        row.insert(row.begin(), '1');
        const std::string text = header + row + row;
        const WorkerRows parsed = parse_worker_rows(text);
        EXPECT_TRUE(parsed.records.empty()) << header;
        // The header's fault is reported once for each data row, not once for the file.
        EXPECT_EQ(parsed.errors.size(), 2u) << header;
    }
    // Empty text has no rows to refuse, so a missing header is no error here.
    EXPECT_TRUE(parse_worker_rows("").errors.empty());
}

// One row read field by field: the id's two notations, a repeated column and the errors that
// name what is wrong.
TEST(WorkersCsv, EachRowIsReadFieldByField) {
    // A case without an error expects one record; a case with an error ignores id and position and
    // expects no record.
    struct Case {
        const char* header;
        const char* row;
        std::int64_t id;             // when read
        const char* position;        // when read
        const char* error = nullptr; // the start of the error after "line 2: "
    };
    const char* six = "unknown column \"extra\", expected one of id, firstName, lastName, position, department, rfidTags";
    // Hexadecimal ids take a lowercase 0x after an optional sign: 0x1F is 31 and -0x10 is -16.
    // Sixteen f digits do not fit a signed 64-bit value and are refused, not wrapped to -1. When a
    // column is repeated the later value wins, even over an empty one. In the last case the first
    // id fails before the unknown column is reached, so its error is the one reported.
    const Case cases[] = {
        {"id,firstName,lastName,position,department", "0x1F,a,b,P,d", 31, "P"},
        {"id,firstName,lastName,position,department", "0xffffffffffffffff,a,b,P,d", 0, "", "id \"0xffffffffffffffff\""},
        {"id,firstName,lastName,position,department", "-0x10,a,b,P,d", -16, "P"},
        {"id,firstName,lastName,position,department", "-9223372036854775808,a,b,P,d", INT64_MIN, "P"},
        {"id,firstName,lastName,position,department", "0x,a,b,P,d", 0, "", "id \"0x\" is not an integer"},
        {"id,firstName,lastName,position,department", "0X1F,a,b,P,d", 0, "", "id \"0X1F\" is not an integer"},
        {"id,firstName,lastName,position,department,position", "1,a,b,first,d,later", 1, "later"},
        {"id,position,firstName,lastName,department,position", "2,,a,b,d,later", 2, "later"},
        {"id,firstName,lastName,position,department,extra", "1,a,b,P,d,x", 0, "", six},
        {"id,firstName,lastName,position", "1,a,b,P", 0, "", "missing column \"department\""},
        {"firstName,lastName,position", "a,b,P", 0, "", "missing column \"id\""},
        {"id,extra,id", "x,y,1", 0, "", "id \"x\" is not an integer"},  // read in the order of the columns
    };
    for (const Case& c : cases) {
        // Names the header and row in each failure message, as the checks in the loop are the same
        // for all cases.
        SCOPED_TRACE(std::string(c.header) + " / " + c.row);
        const WorkerRows parsed = parse_worker_rows(std::string(c.header) + "\n" + c.row + "\n");
        if (c.error) {
            ASSERT_EQ(parsed.errors.size(), 1u);
            EXPECT_EQ(parsed.errors[0].rfind(std::string("line 2: ") + c.error, 0), 0u) << parsed.errors[0];
            EXPECT_TRUE(parsed.records.empty());
        } else {
            ASSERT_EQ(parsed.records.size(), 1u) << parsed.errors.front();
            EXPECT_EQ(parsed.records[0].id, c.id);
            EXPECT_EQ(parsed.records[0].position, c.position);
        }
    }
}

TEST(WorkersCsv, TagsWithTheSeparatorDoNotFit) {
    // Leading zeros are fine, since tags are kept as text; a dash would be read back as two tags.
    EXPECT_TRUE(tag_fits_workers_file("0012345"));
    EXPECT_FALSE(tag_fits_workers_file("12-34"));
}

}  // namespace
}  // namespace quorv
