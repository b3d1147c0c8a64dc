#include "ogltool/commands.h"
namespace ogltool {
int run_render(const Arguments&) { return EXIT_FAILED; }
}
