// Placing scenery along a laid track: beside the road facing it, or across it, and listing the
// placed objects as the circuit editor would have saved them.
#pragma once

#include "common/circuit_file.h"
#include "common/circuit_geometry.h"
#include "tools/geometry.h"

#include <string>
#include <vector>

namespace world {

// Placed objects stand OBJECT_DROP below their stored height in korvex; stored at that height,
// their own y = 0 is the ground.
inline constexpr int OBJECT_BASE_Y = OBJECT_DROP;

// Where outside and inside are: the sample laps turn left (anticlockwise seen from above), and
// the editor puts a section's left point on the right hand of the travel, so the left points
// face the outside of the lap except in the right-handers.
inline constexpr double OUTSIDE = 1, INSIDE = -1;

inline const std::string TREE = "Objets/arbre.ogl";
inline const std::string FIR = "Objets/sapin.ogl";
inline const std::string TYRES = "Objets/pneus.ogl";
inline const std::string GRANDSTAND = "Objets/tribune.ogl";
inline const std::string PITS = "Objets/stands.ogl";
inline const std::string LINE = "Objets/ligne.ogl";
inline const std::string GANTRY = "Objets/portique.ogl";
inline const std::string BOARD_VELMO = "Objets/panneau_velmo.ogl";
inline const std::string BOARD_FASTA = "Objets/panneau_fasta.ogl";
inline const std::string BOARD_ZEPHYR = "Objets/panneau_zephyr.ogl";

class Placer {
public:
    explicit Placer(const std::vector<CircuitSection>& sections) : sections_(sections) {}

    // `file` beside the road at `index`, its origin `gap` beyond the road's edge on `side`,
    // shifted `shift` along the road, turned to face the road.
    void beside(const std::string& file, double index, double side, double gap, float scale,
                double shift = 0);

    // As beside, but only where the object's origin stays `clearance` away from every part of
    // the road (a tree near a hairpin would stand on its other leg) and well away from every
    // object placed before. True when placed.
    bool beside_if_clear(const std::string& file, double index, double side, double gap,
                         float scale, double clearance);

    // `file` across the road at `index`: its z axis spans the road, its -x faces the traffic.
    void across(const std::string& file, double index, float scale);

    // Newest first, as the editor lists them, numbered by their display lists from 1 up as
    // they were placed.
    std::vector<CircuitObject> objects() const;

private:
    Vec3 beside_point(double index, double side, double gap, double shift, double& facing) const;
    void add(const std::string& file, Vec3 p, double direction, float scale);

    const std::vector<CircuitSection>& sections_;
    std::vector<CircuitObject> placed_;
};

// The objects grouped by file in the order korvex's scene list wants them (see the .cpp),
// newest first within a file, and numbered down to 1 as the editor numbers a circuit placed
// in that order. Nothing else of an object changes.
std::vector<CircuitObject> listed_by_file(std::vector<CircuitObject> objects);

}  // namespace world
