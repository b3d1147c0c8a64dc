// ogltool-render: `ogltool render` itself, the one program linked with the off-screen Mesa;
// ogltool hands its arguments over (render_launch.h).
#include "ogltool/commands.h"

int main(int argc, char** argv)
{
    return ogltool::run_render(ogltool::Arguments(argv + 1, argv + argc));
}
