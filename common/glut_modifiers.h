// GLUT's answer to whether Shift goes with the key being handled (common/key_modifiers.h).
#pragma once

// Whether Shift goes with the key being handled; never outside a running GLUT.
bool glut_shift_held();
