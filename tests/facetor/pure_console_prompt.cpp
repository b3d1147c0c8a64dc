// File names read at the console prompts: one bounded word, and the end of the input.
#include "facetor/console_prompt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace facetor;

namespace {

// A real stream holding `text`, like standard input fed from a pipe or a file.
struct InputStream {
    // The rewind is needed because writing leaves the position at the end of the data. Without it
    // the first read would meet the end of the input, whatever `text` holds. It is also the
    // positioning call that C requires between writing to an update stream and reading from it.
    explicit InputStream(const std::string& text) : file(std::tmpfile())
    {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    ~InputStream() { std::fclose(file); }
    // The destructor closes `file`, so a copy would close the same stream a second time.
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    std::FILE* file;
};

struct WordCase {
    const char* name;
    std::string input;
    // The reads share one stream, so an answer also shows where the read before it stopped. Input
    // beyond the last listed answer is not checked.
    std::vector<PromptAnswer> answers;  // successive reads
};

class PromptWords : public testing::TestWithParam<WordCase> {};

TEST_P(PromptWords, ReadsOneBoundedWordPerPrompt)
{
    const WordCase& c = GetParam();
    InputStream in(c.input);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        const PromptAnswer got = read_prompt_word(in.file);
        EXPECT_EQ(got.status, c.answers[i].status) << "read " << i + 1;
        EXPECT_EQ(got.word, c.answers[i].word) << "read " << i + 1;
    }
}

// The two sides of the length limit: 51 characters are still accepted, 52 are refused. Both
// strings must stand above the tables that use them, because objects of one file are initialised
// in order of definition.
const std::string NAME_51(51, 'n');
const std::string NAME_52(52, 'n');

// A refused word is consumed to its end. With 52 letters and then " next.ogl", the first read
// gives TOO_LONG with an empty word and the second gives "next.ogl", not the tail of the long
// name.
const WordCase WORDS[] = {
    {"PlainName",
     "cube.ogl\n",
     {{PromptStatus::WORD, "cube.ogl"}, {PromptStatus::END_OF_INPUT, ""}}},
    {"LeadingBlanksAndEmptyLinesSkipped",
     "  \n\t\n  Objets/moto.ogl\n",
     {{PromptStatus::WORD, "Objets/moto.ogl"}}},
    {"OneWordPerPromptLikeScanf",
     "a.ogl b.ogl\n",
     {{PromptStatus::WORD, "a.ogl"},
      {PromptStatus::WORD, "b.ogl"},
      {PromptStatus::END_OF_INPUT, ""}}},
    {"NameWithoutLineEndAtEndOfInput", "last.ogl", {{PromptStatus::WORD, "last.ogl"}}},
    {"NameOfFiftyOneCharactersFits", NAME_51 + "\n", {{PromptStatus::WORD, NAME_51}}},
    {"NameOfFiftyTwoCharactersIsRefusedWhole",
     NAME_52 + " next.ogl\n",
     {{PromptStatus::TOO_LONG, ""}, {PromptStatus::WORD, "next.ogl"}}},
    {"HugeNameIsRefusedWhole",
     std::string(100000, 'x') + "\nok\n",
     {{PromptStatus::TOO_LONG, ""}, {PromptStatus::WORD, "ok"}}},
    {"EmptyInput", "", {{PromptStatus::END_OF_INPUT, ""}, {PromptStatus::END_OF_INPUT, ""}}},
    {"OnlyBlanks", "   \n\n", {{PromptStatus::END_OF_INPUT, ""}}},
    {"Windows1252BytesKept", "cr\351ation.ogl\n", {{PromptStatus::WORD, "cr\351ation.ogl"}}},
};

INSTANTIATE_TEST_SUITE_P(Prompt, PromptWords, testing::ValuesIn(WORDS),
                         [](const auto& info) { return std::string(info.param.name); });

struct AskCase {
    const char* name;
    std::string input;
    bool answered;
    std::string word;
    std::string output;
};

class AskFileName : public testing::TestWithParam<AskCase> {};

TEST_P(AskFileName, PromptsAndCancelsOnTooLongOrEnd)
{
    const AskCase& c = GetParam();
    InputStream in(c.input);
    testing::internal::CaptureStdout();
    const auto name = ask_file_name(in.file);
    // The capture is ended before the ASSERT below, which may leave the test early and would
    // otherwise leave standard output captured.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    ASSERT_EQ(name.has_value(), c.answered);
    if (name) {
        EXPECT_EQ(*name, c.word);
    }
}

// The accented letters are single Windows-1252 bytes written as octal escapes. An octal escape
// stops after three digits, whereas a hexadecimal one would also swallow the "e" that follows in
// "annul\351e".
const AskCase ASKS[] = {
    {"Answered", "objet.ogl\n", true, "objet.ogl", "Entrez le nom du fichier: "},
    {"TooLong", NAME_52 + "\n", false, "",
     "Entrez le nom du fichier: Nom de fichier trop long (51 caract\350res au plus) : commande "
     "annul\351e.\n"},
    {"EndOfInput", "", false, "",
     "Entrez le nom du fichier: \nFin de l'entr\351e standard : commande annul\351e.\n"},
};

INSTANTIATE_TEST_SUITE_P(Prompt, AskFileName, testing::ValuesIn(ASKS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
