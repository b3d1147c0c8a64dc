// The editor's file-name prompt: its question, and the messages that cancel a command when the
// name is too long or the input has ended (the reading itself is common/console_name.h's).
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

const std::string NAME_52(52, 'n');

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
