// The records file's text, the circuit key, and which lap is a record.
#include "korvex/lap_records.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvex;

namespace {

// The three records overlap on purpose: two share a circuit and two share a vehicle, so a lookup
// that used only half of the pair would find the wrong one.
const LapRecord VELMO_F1{"0123456789abcdef", "formula1", 65250, "2026-12-21T19:30:05",
                         "Circuits/Velmo.cir"};
const LapRecord VELMO_MOTO{"0123456789abcdef", "moto", 71000, "2026-12-20T08:00:00",
                           "Circuits/Velmo.cir"};
// The name contains a space, which works because it is the last field and runs to the end of the
// line.
const LapRecord OTHER_F1{"fedcba9876543210", "formula1", 9999, "2026-01-02T03:04:05",
                         "/home/moi/mes circuits/Essai.cir"};

TEST(CircuitKey, TheBytesAndNothingElse)
{
    // FNV-1a 64 of "" and "a", as the algorithm's authors list them.
    EXPECT_EQ(circuit_key(""), "cbf29ce484222325");
    EXPECT_EQ(circuit_key("a"), "af63dc4c8601ec8c");
    const std::string circuit = "DONNEES D'UN CIRCUIT\nLe Circuit\nPoint gauche : \n\tx = 1\n";
    // A separate copy of the same bytes gives the same key, so the key depends on content and not
    // on where the string lives.
    EXPECT_EQ(circuit_key(circuit), circuit_key(std::string(circuit)));
    std::string moved = circuit;
    // The byte before the final newline, the 1 of "x = 1".
    moved[moved.size() - 2] = '2';
    EXPECT_NE(circuit_key(moved), circuit_key(circuit)) << "one coordinate changed";
    EXPECT_NE(circuit_key(circuit + "\n"), circuit_key(circuit)) << "one byte more";
    // The length is given because the literals contain a zero byte. A hash that stopped there
    // would see "a" in both and give equal keys.
    EXPECT_NE(circuit_key(std::string("a\0b", 3)), circuit_key(std::string("a\0c", 3)));
    EXPECT_TRUE(is_circuit_key(circuit_key(circuit)));
}

TEST(LapRecordsFile, WrittenAndReadBack)
{
    const std::vector<LapRecord> records{VELMO_F1, VELMO_MOTO, OTHER_F1};
    const std::string text = format_lap_records(records);
    // Compared from the second line on: the wording of the heading is left free, and only its
    // leading # is checked, since that is what makes the reader skip it.
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "0123456789abcdef formula1 65250 2026-12-21T19:30:05 Circuits/Velmo.cir\n"
              "0123456789abcdef moto 71000 2026-12-20T08:00:00 Circuits/Velmo.cir\n"
              "fedcba9876543210 formula1 9999 2026-01-02T03:04:05 /home/moi/mes circuits/"
              "Essai.cir\n");
    EXPECT_EQ(text.front(), '#');
    const RecordsDecode back = decode_lap_records(text);
    ASSERT_TRUE(back.records);
    EXPECT_EQ(*back.records, records);

    // Blank lines, comments and line ends written by another editor are forgiven.
    const RecordsDecode edited = decode_lap_records(
        "\n# mes records\r\n0123456789abcdef moto 71000 2026-12-20T08:00:00 Circuits/Velmo.cir\r\n"
        "\n0123456789abcdef moto 70000 2026-12-22T08:00:00\n");
    ASSERT_TRUE(edited.records);
    ASSERT_EQ(edited.records->size(), 1u) << "one record per circuit and vehicle";
    EXPECT_EQ(edited.records->front().time_ms, 70000) << "the faster of the two";
    // The faster line replaces the whole record, not just its time: it ended after the date, so
    // the name from the slower line goes too. It also shows that the name may be left out.
    EXPECT_EQ(edited.records->front().circuit_name, "");
    // An empty file is a valid list with no records, distinct from a refused file, which has no
    // list at all.
    ASSERT_TRUE(decode_lap_records("").records);
    EXPECT_TRUE(decode_lap_records("").records->empty());
}

TEST(LapRecordsFile, ANameCannotBreakALine)
{
    LapRecord r = VELMO_F1;
    r.circuit_name = "a\nb\rc\td";
    const std::string text = format_lap_records({r});
    // Each control character becomes one question mark. Left as it was, the newline would split
    // the record in two, and the second half would make the reader refuse the file. The
    // replacement is not undone on reading.
    EXPECT_NE(text.find(" a?b?c?d\n"), std::string::npos) << text;
    const RecordsDecode back = decode_lap_records(text);
    ASSERT_TRUE(back.records);
    EXPECT_EQ(back.records->front().circuit_name, "a?b?c?d");
}

TEST(LapRecordsFile, DamagedLinesAreFoundAndNamed)
{
    const std::string good = "0123456789abcdef formula1 65250 2026-12-21T19:30:05 Velmo\n";
    struct Case {
        const char* what;
        std::string line;
    };
    // Each line breaks one rule. A day is 24 * 60 * 60 * 1000 = 86400000 ms, so 86400001 is the
    // first time over it. The 23-digit time does not fit in 64 bits and must be refused, not
    // wrapped. The last entry gives its length because it begins with a zero byte.
    const Case cases[] = {
        {"a short key", "0123456789abcde formula1 65250 2026-12-21T19:30:05 Velmo"},
        {"a key in capitals", "0123456789ABCDEF formula1 65250 2026-12-21T19:30:05 Velmo"},
        {"a key that is a path", "../../../../etc/x formula1 65250 2026-12-21T19:30:05 Velmo"},
        {"an unknown vehicle", "0123456789abcdef camion 65250 2026-12-21T19:30:05 Velmo"},
        {"no time", "0123456789abcdef formula1 0 2026-12-21T19:30:05 Velmo"},
        {"a negative time", "0123456789abcdef formula1 -5 2026-12-21T19:30:05 Velmo"},
        {"a time beyond a day", "0123456789abcdef formula1 86400001 2026-12-21T19:30:05 Velmo"},
        {"a time too big to hold", "0123456789abcdef formula1 99999999999999999999999 "
                                   "2026-12-21T19:30:05 Velmo"},
        {"a time with a fraction", "0123456789abcdef formula1 65250.5 2026-12-21T19:30:05 Velmo"},
        {"no date", "0123456789abcdef formula1 65250"},
        {"a date that is none", "0123456789abcdef formula1 65250 hier Velmo"},
        {"two spaces", "0123456789abcdef  formula1 65250 2026-12-21T19:30:05 Velmo"},
        {"binary bytes", std::string("\0\1\2\3", 4)},
    };
    for (const Case& c : cases) {
        const RecordsDecode d = decode_lap_records("# records\n" + good + c.line + "\n" + good);
        EXPECT_FALSE(d.records) << c.what;
        EXPECT_EQ(d.bad_line, 3) << c.what;
    }
}

TEST(LapRecords, OnlyAFasterLapTakesTheRecord)
{
    // The return value says whether the lap was taken: a first lap for its circuit and vehicle, or
    // one strictly faster than the record held.
    std::vector<LapRecord> records;
    EXPECT_TRUE(put_lap_record(records, VELMO_F1)) << "the first lap is the record";
    EXPECT_TRUE(put_lap_record(records, VELMO_MOTO)) << "each vehicle its own";
    EXPECT_TRUE(put_lap_record(records, OTHER_F1)) << "each circuit its own";
    LapRecord slower = VELMO_F1, same = VELMO_F1, faster = VELMO_F1;
    slower.time_ms += 1;
    // Only the date differs, so the date found afterwards shows which of the two equal laps was
    // kept.
    same.date = "2027-01-01T00:00:00";
    faster.time_ms -= 1;
    EXPECT_FALSE(put_lap_record(records, slower));
    EXPECT_FALSE(put_lap_record(records, same)) << "an equal time keeps the older record";
    EXPECT_EQ(find_lap_record(records, VELMO_F1.circuit_key, "formula1")->date, VELMO_F1.date);
    EXPECT_TRUE(put_lap_record(records, faster));
    // The faster lap took the place of the old one, 65250 - 1 = 65249, instead of being added as a
    // fourth record; the moto's time on the same circuit is untouched.
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(find_lap_record(records, VELMO_F1.circuit_key, "formula1")->time_ms, 65249);
    EXPECT_EQ(find_lap_record(records, VELMO_F1.circuit_key, "moto")->time_ms, 71000);
    EXPECT_EQ(find_lap_record(records, "1111111111111111", "formula1"), nullptr);
}

TEST(LapRecords, TheDayOfARecord)
{
    EXPECT_EQ(format_record_day("2026-12-21T19:30:05"), "21/12/2026");
    // Text that is not a date comes back unchanged.
    EXPECT_EQ(format_record_day("hier"), "hier");
}

}  // namespace
