// Vehicle names, the remembered vehicle, and the hand-over into driving a chosen vehicle.
#include "korvex/vehicle_choice.h"

#include "common/korvex_state.h"
#include "korvex/app_state.h"
#include "korvex/driving_screen.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace korvex {

std::optional<VehicleKind> vehicle_from_name(const std::string& name)
{
    if (name == VEHICLE_NAME_FORMULA1) return VEHICLE_FORMULA1;
    if (name == VEHICLE_NAME_MOTORBIKE) return VEHICLE_MOTORBIKE;
    return std::nullopt;
}

const char* vehicle_name(VehicleKind kind)
{
    return kind == VEHICLE_FORMULA1 ? VEHICLE_NAME_FORMULA1 : VEHICLE_NAME_MOTORBIKE;
}

void remember_vehicle(VehicleKind kind) { write_last_vehicle(vehicle_name(kind)); }

void drive_vehicle(VehicleKind kind)
{
    remember_vehicle(kind);
    enter_driving(kind);
}

void run_driving_at_once(VehicleKind kind)
{
    // The first physics step measures from here, as it would from the selection screen's
    // last idle call, not from the start of GLUT's clock.
    app_state.last_tick_ms = glutGet(GLUT_ELAPSED_TIME);
    drive_vehicle(kind);
    glutMainLoop();
    std::exit(0);  // freeglut returns here only when told to; the program ends with its loop
}

}  // namespace korvex
