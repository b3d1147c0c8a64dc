// Where korvex finds its world: the working directory when it holds the world, else the world
// installed beside the executable (../share/korvex from its bin/ folder); and which circuit it
// drives: "Circuits/Velmo.cir", or the one named on the command line, whose own world folder
// (the folder above its Circuits/) is searched for the objects it names.
#pragma once

#include "korvex/driving_screen.h"

#include <string>
#include <vector>

namespace korvex {

// The file whose presence makes a folder a world.
constexpr char WORLD_MARKER[] = "Circuits/Velmo.cir";
// The installed world, relative to the folder of the executable.
constexpr char INSTALLED_WORLD_FROM_BIN[] = "../share/korvex";

struct WorldFolders {
    // The circuit file driven, as it is opened: CIRCUIT_PATH unless a circuit was named.
    std::string circuit_path = CIRCUIT_PATH;
    // Whether circuit_path came from the command line (its failures are then reported).
    bool circuit_named = false;
};

extern WorldFolders world_folders;  // defined in world_folders.cpp

// What the search is decided from, gathered from the file system by find_world.
struct WorldSearch {
    std::string working_directory;  // absolute, for the message
    bool working_has_world = true;
    std::string installed_world;  // absolute folder; empty when the executable is unknown
    bool installed_has_world = false;
    std::string circuit_argument;  // empty: no circuit named
    std::string circuit_world;     // the folder above the named circuit's folder
};

struct WorldPlan {
    std::vector<std::string> folders;   // searched after the working directory, in order
    std::string circuit;                // the circuit name to resolve and drive
    std::string missing_world_message;  // for standard error; empty when a world was found
};

// Pure: the search folders, the circuit and the message for one situation.
WorldPlan plan_world(const WorldSearch& search);

// The circuit named on the command line: the first argument that is not an option (options
// start with '-') nor the value of --vehicule; empty when there is none.
std::string circuit_argument(int argc, char** argv);

// The world of `circuit` (world_folder_of), made absolute against the working directory.
std::string circuit_world_folder(const std::string& circuit);

// The installed world's folder for the running executable; empty when it cannot be told.
std::string installed_world_folder();

// Looks at the file system, sets the data search folders and circuit_path, and prints the
// missing-world line on standard error when neither folder holds a world.
void find_world(const std::string& circuit_argument);

}  // namespace korvex
