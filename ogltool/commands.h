// The subcommands of ogltool. Each takes the arguments after its name and returns the
// program's exit status.
#pragma once

#include <string>
#include <vector>

namespace ogltool {

// Exit statuses shared by every subcommand.
enum ExitStatus {
    EXIT_DONE = 0,         // the conversion or the check succeeded
    EXIT_FAILED = 1,       // the input could not be converted
    EXIT_USAGE_ERROR = 2,  // the command line is wrong
};

using Arguments = std::vector<std::string>;

// What check and render print on standard error for a file they cannot read.
constexpr char READ_FAILED[] = "ogltool : impossible de lire le fichier %s !\n";

// import MODEL.obj OUT.ogl [--size N | --scale S] [--z-up] [--textures DIR]
int run_import(const Arguments& args);
// export IN.ogl OUT.obj
int run_export(const Arguments& args);
// check [--json] FILE...
int run_check(const Arguments& args);
// render FILE OUT.png [--size WxH] [--yaw DEG] [--pitch DEG] [--no-textures]
int run_render(const Arguments& args);

// Prints "ogltool : MESSAGE" and the hint to --help on standard error; EXIT_USAGE_ERROR.
int usage_error(const std::string& message);

}  // namespace ogltool
