// Where korvex draws the procedural parts of its two vehicles, and how it places the drivers,
// so that the object files fit them. All in each vehicle's model frame: nose along -x, +y up,
// +z the vehicle's left.
#pragma once

#include "tools/geometry.h"

namespace world {

// Formula 1 car, drawn at scale 1 (its body file's integers are model units).
struct WheelPlace {
    Vec3 centre;    // wheel centre
    double radius;  // tyre radius
    double width;   // tyre width along z
    bool steered;   // turned about the vertical through its centre
};
inline constexpr double F1_WHEEL_RADIUS = 3.0;
inline constexpr WheelPlace F1_WHEELS[] = {
    {{-15, 3, 5}, 3.0, 3.0, true},
    {{-15, 3, -5}, 3.0, 3.0, true},
    {{20, 3, 7}, 3.0, 5.0, false},
    {{20, 3, -7}, 3.0, 5.0, false},
};
inline constexpr double F1_MAX_STEER = 30.0;  // degrees; the controls stop adding past it

// The driver file is drawn turned -10 degrees about z, lifted 5 and at half size:
// car = Rz(-10) (0.5 v + (0, 5, 0)). Its inverse, from the car frame to the file:
inline Vec3 f1_driver_file_point(Vec3 car)
{
    return (rotate(car, {0, 0, 1}, 10.0) - Vec3{0, 5, 0}) * 2.0;
}
inline Vec3 f1_driver_car_point(Vec3 file)
{
    return rotate(file * 0.5 + Vec3{0, 5, 0}, {0, 0, 1}, -10.0);
}

// Motorbike: the body file is in the bike's model frame, tilted nose-down by 3 degrees about
// z with everything procedural; the whole bike is then drawn at 0.5 after a lift of 20.
inline constexpr double MOTO_BODY_TILT = 3.0;
inline constexpr double MOTO_SCALE = 0.5;
inline constexpr double MOTO_LIFT = 20.0;
inline constexpr Vec3 MOTO_REAR_AXLE{12, -13, 0};
inline constexpr Vec3 MOTO_STEERING_HEAD{-17.5, -12, 0};
inline constexpr double MOTO_FORK_OFFSET = 6.5;  // front axle ahead of the steering head
inline constexpr Vec3 MOTO_FRONT_AXLE{-24, -12, 0};
// The tyres are tori: a tube of radius (w - r) round a circle of radius r.
inline constexpr double MOTO_REAR_RING = 6.5, MOTO_REAR_TUBE = 1.7;
inline constexpr double MOTO_FRONT_RING = 6.0, MOTO_FRONT_TUBE = 1.4;
// The rims: tube 1 round a circle of radius r - 1.
inline constexpr double MOTO_RIM_TUBE = 1.0;
// The grips' centres, in the body frame with the bars straight: the front assembly puts them
// at (8.66, 20, 5.02) and (8.81, 20, -5.08) from the front axle.
inline constexpr Vec3 MOTO_LEFT_GRIP{-15.34, 8, 5.02};
inline constexpr Vec3 MOTO_RIGHT_GRIP{-15.19, 8, -5.08};

// The rider file is drawn in the untilted frame, turned 2 degrees about (0, -1, 1) and at
// 1.3 times: untilted = R2 (1.3 v). From the tilted body frame to the rider file:
inline Vec3 moto_rider_file_point(Vec3 body)
{
    const Vec3 untilted = rotate(body, {0, 0, 1}, MOTO_BODY_TILT);
    return rotate(untilted, {0, -1, 1}, -2.0) * (1.0 / 1.3);
}
inline Vec3 moto_rider_body_point(Vec3 file)
{
    const Vec3 untilted = rotate(file * 1.3, {0, -1, 1}, 2.0);
    return rotate(untilted, {0, 0, 1}, -MOTO_BODY_TILT);
}

// From the body frame to the world above the vehicle's reference point.
inline Vec3 moto_body_to_vehicle(Vec3 body)
{
    const Vec3 untilted = rotate(body, {0, 0, 1}, MOTO_BODY_TILT);
    return (untilted + Vec3{0, MOTO_LIFT, 0}) * MOTO_SCALE;
}

}  // namespace world
