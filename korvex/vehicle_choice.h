// The vehicle chosen outside the selection screen: korvex's --vehicule option, and the vehicle
// remembered for the next test drive from the circuit editor.
#pragma once

#include "korvex/vehicle.h"

#include <optional>
#include <string>

namespace korvex {

constexpr char VEHICLE_OPTION[] = "--vehicule";

// "f1" and "moto"; nothing for any other name.
std::optional<VehicleKind> vehicle_from_name(const std::string& name);
const char* vehicle_name(VehicleKind kind);

// Remembers the vehicle driven, for the circuit editor's test drive; a failure to write is
// not worth a word on the console, the choice simply is not remembered.
void remember_vehicle(VehicleKind kind);

// The driving screen for `kind`, remembered first: what ENTER on the selection screen and
// --vehicule both lead to.
void drive_vehicle(VehicleKind kind);

// korvex --vehicule: straight into driving `kind`, without the selection screen; enters the
// GLUT main loop and does not return.
[[noreturn]] void run_driving_at_once(VehicleKind kind);

}  // namespace korvex
