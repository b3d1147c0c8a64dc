// The circuit editor's file-name answers: the messages that cancel an operation when the name
// is too long or the input has ended (the reading itself is common/console_name.h's).
#include "tests/tracelay/support_files.h"
#include "tracelay/console_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace tracelay;

namespace {

using tracelay_test::File;
using tracelay_test::input;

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
