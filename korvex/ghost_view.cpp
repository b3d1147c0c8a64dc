// Drawing the ghost: the vehicle's own draw hook, placed at the ghost's pose, blended.
#include "korvex/ghost_view.h"

#include "korvex/driven_circuit.h"
#include "korvex/time_trial.h"

#include <GL/gl.h>

#include <cmath>

namespace korvex {

void draw_ghost(ViewMode mode)
{
    const std::optional<GhostPose> pose = ghost_to_draw(driven_circuit.laps);
    if (!pose || !vehicle_hooks.draw) return;
    if (mode == VIEW_ONBOARD &&
        std::hypot(pose->x + vehicle_state.x, pose->z + vehicle_state.z) < GHOST_ONBOARD_CLEARANCE)
        return;

    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glPushMatrix();
    // As the vehicle is placed in the fixed view: the state's coordinates are negated.
    glTranslated(pose->x, -vehicle_state.y, pose->z);
    glRotatef(pose->heading, 0.0f, -1.0f, 0.0f);
    glRotatef(pose->lean, 1.0f, 0.0f, 0.0f);
    // First the ghost's nearest surface into the depth buffer alone, so that the colour pass
    // shows what a solid vehicle shows: its far side and the decals on it stay hidden.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    vehicle_hooks.draw(VIEW_CHASE);  // the whole vehicle, driver included
    // Then that surface blended, at a constant opacity since the vehicle's lists set their own
    // materials, alpha included; blending is on even when the render menu turned it off.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendColor(0.0f, 0.0f, 0.0f, GHOST_OPACITY);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    vehicle_hooks.draw(VIEW_CHASE);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace korvex
