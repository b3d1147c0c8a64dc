// F5, the test drive: the circuit being edited is written to the state folder
// ($XDG_STATE_HOME/korvex/essai.cir) and korvex is started on it beside the editor's window,
// straight into driving the vehicle it last drove. While that korvex runs, every change is
// written again, at most twice a second, and korvex's live reload shows it. The circuit file
// the user opened is never written by any of this.
//
// korvex starts in the editor's working directory, so that it finds the objects the circuit
// names, and the textures they name, exactly as the editor found them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tracelay {

// The shortest time between two looks at the model for changes while korvex runs.
constexpr int TEST_DRIVE_REWRITE_MS = 500;
// korvex's window, and the gap between the two windows.
constexpr int KORVEX_WIDTH = 640;
constexpr int KORVEX_HEIGHT = 480;
constexpr int WINDOW_GAP = 10;

struct TestDrive {
    pid_t pid = -1;             // the korvex started by F5, while it runs
    std::string circuit_path;   // the test circuit's file
    std::string written;        // the text last written there
    int last_check_ms = 0;      // GLUT time of the last look at the model
    bool write_failed = false;  // the last write failed (said once, tried again)
};

extern TestDrive test_drive;  // defined in test_drive.cpp

// The -geometry value of korvex's window: right of the editor's window (at x, y, `width`
// wide), or left of it when the screen has no room on the right, else at the screen's right
// edge. A screen width of 0 or less is unknown: always on the right.
std::string beside_geometry(int x, int y, int width, int screen_width);

// The korvex to start: the one beside the editor's executable (in `exe_folder`), then the one
// in the absolute folders of `path` ($PATH), then the build tree's (../korvex/korvex); empty
// when none is an executable file.
std::string find_korvex(const std::string& exe_folder, const std::string& path);

// korvex's command line: program, -geometry, --vehicule, circuit.
std::vector<std::string> korvex_arguments(const std::string& korvex, const std::string& geometry,
                                          const std::string& vehicle, const std::string& circuit);

// The model as the test circuit's text.
std::string format_test_circuit();

// F5: writes the test circuit and starts korvex on it with its window at `geometry`, or says
// on the console why not; a second F5 while korvex runs starts nothing. `now_ms` is GLUT's
// time. True when a korvex was started.
bool start_test_drive(int now_ms, const std::string& geometry);
// The F5 key: start_test_drive beside the editor's window (test_drive_key.cpp, GLUT).
void test_drive_key();

// Every idle call: notices that korvex has ended (and reaps it), and while it runs writes the
// circuit again when it changed, at most once every TEST_DRIVE_REWRITE_MS.
void follow_test_drive(int now_ms);

// Whether the korvex started by F5 still runs; reaps it when it has ended.
bool test_drive_running();

}  // namespace tracelay
