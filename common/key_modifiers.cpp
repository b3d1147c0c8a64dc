// The Shift query the windows set, asked by the editors' key handling.
#include "common/key_modifiers.h"

namespace {

bool (*shift_query)() = nullptr;

}  // namespace

void set_shift_query(bool (*query)()) { shift_query = query; }

bool shift_held() { return shift_query != nullptr && shift_query(); }
