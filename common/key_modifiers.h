// Whether Shift goes with the key being handled, for the editors' undo keys. The question is
// GLUT's (glut_shift_held, common/glut_modifiers.h), set by the windows that take the keys; the
// key handling itself calls no GLUT, so that its tests run without it. Without a query, as in
// those tests, Shift is never held.
#pragma once

// The function that answers shift_held; nullptr for none.
void set_shift_query(bool (*query)());

bool shift_held();
