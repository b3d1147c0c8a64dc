/*
 * Checks how a file name typed at a prompt is read from a stream, and what the dialogue prints
 * when the name is missing or too long. Each case supplies its text as a stream and compares the
 * answer, and for read_name also the bytes left unread. That remainder matters because the next
 * prompt reads on from the same stream.
 */
#include "tests/tracelay/support_files.h"
#include "tracelay/console_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace tracelay;

namespace {

using tracelay_test::File;
using tracelay_test::input;

// Drains the stream to its end, so it has to run after read_name. The int keeps EOF distinct from
// the byte 0xFF.
std::string rest(std::FILE* f)
{
    std::string out;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) out.push_back(static_cast<char>(c));
    return out;
}

TEST(ReadName, ReadsOneWordLikePercentS)
{
    // 51 bytes is the longest name accepted; the x added in a later case crosses the limit by one.
    const std::string longest(51, 'n');
    struct Case {
        std::string text;
        NameStatus status;
        std::string name;
        std::string left_unread;
    };
    const Case cases[] = {
        {"circuit.cir\n", NameStatus::NAME, "circuit.cir", "\n"},
        {"  \n\t piste.cir  autre\n", NameStatus::NAME, "piste.cir", "  autre\n"},
        {"fin", NameStatus::NAME, "fin", ""},
        {"Circuits/\351t\351.cir\n", NameStatus::NAME, "Circuits/\351t\351.cir", "\n"},
        {longest + "\n", NameStatus::NAME, longest, "\n"},
        // One character too many: refused, and the whole word is consumed so that its tail
        // is not taken for the next answer.
        {longest + "x next\n", NameStatus::TOO_LONG, "", " next\n"},
        {std::string(5000, 'y') + "\n", NameStatus::TOO_LONG, "", "\n"},
        {"", NameStatus::END_OF_INPUT, "", ""},
        {" \n\n\t ", NameStatus::END_OF_INPUT, "", ""},
    };
    for (const Case& c : cases) {
        // Shortened so that the 5000-byte case does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 60));
        File f = input(c.text);
        const NameAnswer answer = read_name(f.get());
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.name, c.name);
        EXPECT_EQ(rest(f.get()), c.left_unread);
    }
}

TEST(AskName, CancelsWithMessage)
{
    struct Case {
        std::string text;
        bool answered;
        std::string printed;
    };
    // An octal escape ends after three digits, so the e that follows \351 stays a letter.
    const Case cases[] = {
        {"a.cir\n", true, ""},
        {"", false, "\nFin de l'entr\351e standard : op\351ration annul\351e.\n"},
        {std::string(52, 'n'), false,
         "\nNom de fichier trop long (51 caract\350res au plus) : op\351ration annul\351e.\n"},
    };
    for (const Case& c : cases) {
        File f = input(c.text);
        testing::internal::CaptureStdout();
        const auto name = ask_name(f.get());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(name.has_value(), c.answered);
    }
}

}  // namespace
