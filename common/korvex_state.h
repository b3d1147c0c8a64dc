// What the programs keep for themselves between runs, under $XDG_STATE_HOME/korvex/ (by
// default ~/.local/state/korvex/): the vehicle korvex last drove, which tracelay's test drive
// starts with, and the circuit tracelay writes for that test drive. The folder itself is
// suite_state_folder() (suite_folders.h).
#pragma once

#include <string>

// The vehicle names of korvex's --vehicule option and of the remembered vehicle.
constexpr char VEHICLE_NAME_FORMULA1[] = "f1";
constexpr char VEHICLE_NAME_MOTORBIKE[] = "moto";

// The file holding the last vehicle's name, and tracelay's test circuit, in the state folder.
constexpr char LAST_VEHICLE_FILE[] = "vehicule";
constexpr char TEST_CIRCUIT_FILE[] = "essai.cir";

// The remembered vehicle: "f1" or "moto"; "f1" (the selection screen's first choice) when
// nothing valid is remembered.
std::string read_last_vehicle();
// Remembers `name` ("f1" or "moto") through the crash-safe writer; false when it could not.
bool write_last_vehicle(const std::string& name);
