// File names read at the programs' console prompts: one bounded word per read, the rest of the
// input left unread as after "%s", and the end of the input.
#include "common/console_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A real stream holding `text`, like standard input fed from a pipe or a file.
struct InputStream {
    explicit InputStream(const std::string& text) : file(std::tmpfile())
    {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    ~InputStream() { std::fclose(file); }
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    std::string rest() const
    {
        std::string out;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            out.push_back(static_cast<char>(c));
        return out;
    }

    std::FILE* file;
};

using S = ConsoleNameStatus;

struct NameCase {
    const char* name;
    std::string input;
    std::vector<ConsoleName> answers;  // successive reads
    std::string left_unread;           // after the last of them
};

class ConsoleNames : public testing::TestWithParam<NameCase> {};

TEST_P(ConsoleNames, ReadsOneBoundedWordPerPrompt)
{
    const NameCase& c = GetParam();
    InputStream in(c.input);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        const ConsoleName got = read_console_name(in.file);
        EXPECT_EQ(got.status, c.answers[i].status) << "read " << i + 1;
        EXPECT_EQ(got.name, c.answers[i].name) << "read " << i + 1;
    }
    EXPECT_EQ(in.rest(), c.left_unread);
}

const std::string NAME_51(51, 'n');
const std::string NAME_52(52, 'n');

const NameCase NAMES[] = {
    {"PlainName", "cube.ogl\n", {{S::NAME, "cube.ogl"}, {S::END_OF_INPUT, ""}}, ""},
    {"LineEndLeftUnread", "circuit.cir\n", {{S::NAME, "circuit.cir"}}, "\n"},
    {"LeadingBlanksAndEmptyLinesSkipped",
     "  \n\t\n  Objets/moto.ogl\n",
     {{S::NAME, "Objets/moto.ogl"}},
     "\n"},
    {"BlanksAfterTheWordLeftUnread",
     "  \n\t piste.cir  autre\n",
     {{S::NAME, "piste.cir"}},
     "  autre\n"},
    {"OneWordPerPromptLikeScanf",
     "a.ogl b.ogl\n",
     {{S::NAME, "a.ogl"}, {S::NAME, "b.ogl"}, {S::END_OF_INPUT, ""}},
     ""},
    {"NameWithoutLineEndAtEndOfInput", "last.ogl", {{S::NAME, "last.ogl"}}, ""},
    {"ShortNameAtEndOfInput", "fin", {{S::NAME, "fin"}}, ""},
    {"NameOfFiftyOneCharactersFits", NAME_51 + "\n", {{S::NAME, NAME_51}}, "\n"},
    // One character too many: refused, and the whole word is consumed so that its tail is
    // not taken for the next answer.
    {"NameOfFiftyTwoCharactersIsRefusedWhole",
     NAME_52 + " next.ogl\n",
     {{S::TOO_LONG, ""}, {S::NAME, "next.ogl"}},
     "\n"},
    {"OneTooManyLeavesTheNextWordUnread", NAME_51 + "x next\n", {{S::TOO_LONG, ""}}, " next\n"},
    {"LongNameIsRefusedWhole", std::string(5000, 'y') + "\n", {{S::TOO_LONG, ""}}, "\n"},
    {"HugeNameIsRefusedWhole",
     std::string(100000, 'x') + "\nok\n",
     {{S::TOO_LONG, ""}, {S::NAME, "ok"}},
     "\n"},
    {"EmptyInput", "", {{S::END_OF_INPUT, ""}, {S::END_OF_INPUT, ""}}, ""},
    {"OnlyBlanks", "   \n\n", {{S::END_OF_INPUT, ""}}, ""},
    {"OnlyBlanksOfEveryKind", " \n\n\t ", {{S::END_OF_INPUT, ""}}, ""},
    {"Windows1252BytesKept", "cr\351ation.ogl\n", {{S::NAME, "cr\351ation.ogl"}}, "\n"},
    {"Windows1252BytesInAFolderKept",
     "Circuits/\351t\351.cir\n",
     {{S::NAME, "Circuits/\351t\351.cir"}},
     "\n"},
    // A no-break space (0xA0) is no blank in Windows-1252 names, whatever the locale.
    {"NoBreakSpaceIsPartOfTheName", "a\240b.ogl c\n", {{S::NAME, "a\240b.ogl"}}, " c\n"},
};

INSTANTIATE_TEST_SUITE_P(Prompt, ConsoleNames, testing::ValuesIn(NAMES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
