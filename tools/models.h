// The object files of the sample world, as polygon lists ready for the object writer.
#pragma once

#include "common/object_file.h"

#include <vector>

namespace world {

using Polygons = std::vector<ObjectPolygon>;

// The object editor's palette holds 50 colours, 2 of them its start colours: a model of more
// distinct colours loses the rest there when it is opened. Every model is written within the
// other 48, its baked shades brought together by the colour reducer.
constexpr int MODEL_COLOURS_MAX = 48;
Polygons within_palette(Polygons polygons);

// Vehicles and drivers, in the frames korvex draws them in (vehicle_frames.h).
Polygons formula1_body();    // "Objets/formula1.ogl": the shell and the stand-in wheels
Polygons formula1_driver();  // "Objets/piloteF1.ogl", at twice size
Polygons motorbike_body();   // "Objets/moto.ogl": the stand-in wheels and the shell
Polygons motorbike_rider();  // "Objets/pilote.ogl"

// The parts of the bodies. The selection screen draws a vehicle's body alone, without the
// procedural wheels of the driving screen; the stand-in wheels fill that gap and lie inside
// the procedural tyres, which hide them when driving.
Polygons formula1_shell();
Polygons formula1_stand_in_wheels();
Polygons motorbike_shell();
Polygons motorbike_stand_in_wheels();

// Scenery placed on the circuit. Each stands on y = 0 of its own frame and faces +z, the
// side the track is on when it is placed.
Polygons tree();          // a broad-leaved tree, its crown textured with leaves
Polygons fir();           // a conifer, colours only
Polygons grandstand();    // 300 long, seats rising away from the track, a roof
Polygons start_gantry();  // spans the road across z: posts at +-110, lights, the flag
Polygons start_line();    // a chequered band across the road, flat on it
Polygons tyre_wall();     // a row of tyre stacks, 60 long
Polygons advert_board(const std::string& texture);  // 60 x 15 board on two posts
Polygons pit_building();  // garages under a roof, 400 long, the sign on top

// Small objects for trying the editors.
Polygons example_cube();
Polygons example_house();
Polygons example_signpost();

}  // namespace world
