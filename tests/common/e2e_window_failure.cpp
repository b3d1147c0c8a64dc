// Each program started where no window can be made, with no display to reach or with no GL
// driver to load: its banner and its own window message, nothing from freeglut, status 1.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the programs started while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A display number no X server listens on.
std::string unreachable_display()
{
    int n = 31999;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) --n;
    return ":" + std::to_string(n);
}

struct ProgramCase {
    const char* name;
    const char* binary;
    std::string expected_stdout;
};

const ProgramCase PROGRAMS[] = {
    {"korvex", KORVEX_BIN,
     "Korvex: Un simulateur 3D de base mais alors de base en OpenGL...\n"
     "R\351alis\351 par l'\351quipe de d\351veloppement de Korvex.\n\n"
     "Erreur lors de la cr\351ation de la fen\352tre !\n\n"},
    {"facetor", FACETOR_BIN,
     "Korvex: Un editeur d'objets 3D de base mais alors de base en OpenGL...\n"
     "     par l'equipe de developpement Korvex\n"
     "     Pressez la touche [F1] pour obtenir l'aide.\n\n"
     "Erreur lors de la cr\351ation de la fen\352tre principale !\n\n"},
    {"tracelay", TRACELAY_BIN,
     "Korvex: Un editeur 3D de base mais alors de base en OpenGL...\n"
     "Editeur de circuit de la suite Korvex.\n\n"
     "Erreur lors de la cr\351ation de la fen\352tre !\n\n"},
};

void expect_own_message_and_status_1(const ProgramCase& p)
{
    TempDir dir;
    Program program(p.binary, {}, dir.path());
    EXPECT_EQ(program.wait_exit(20s), 1);
    EXPECT_EQ(program.stdout_bytes(), p.expected_stdout);
    EXPECT_EQ(program.stderr_bytes().find("freeglut"), std::string::npos) << program.stderr_bytes();
}

}  // namespace

TEST(WindowFailure, NoDisplayToReach)
{
    const ScopedEnv display("DISPLAY", unreachable_display());
    for (const ProgramCase& p : PROGRAMS) {
        SCOPED_TRACE(p.name);
        expect_own_message_and_status_1(p);
    }
}

TEST(WindowFailure, NoGlDriverToLoad)
{
    // The display is there (this test's own X server); the program's GL library finds no
    // driver, so freeglut cannot make a context for the window.
    const ScopedEnv software("LIBGL_ALWAYS_SOFTWARE", "1");
    const ScopedEnv drivers("LIBGL_DRIVERS_PATH", "/nonexistent");
    for (const ProgramCase& p : PROGRAMS) {
        SCOPED_TRACE(p.name);
        expect_own_message_and_status_1(p);
    }
}
