// Taking --son and --muet out of the command line.
#include "korvex/sound_options.h"

#include <string_view>

namespace korvex {

SoundOptions take_sound_options(int& argc, char** argv)
{
    SoundOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i] ? argv[i] : "";
        // The word after either option is copied without being compared, so in "-geometry --son"
        // the --son stays as a value.
        if (word == "-display" || word == "-geometry") {
            argv[kept++] = argv[i];
            if (i + 1 < argc) argv[kept++] = argv[++i];
            continue;
        }
        if (word == "--son") options.asked = true;
        else if (word == "--muet") options.start_muted = true;
        else argv[kept++] = argv[i];
    }
    // With "korvex --son --muet x", argc goes from 4 to 2 and slots 2 and 3 become null.
    for (int i = kept; i < argc; ++i) argv[i] = nullptr;
    argc = kept;
    return options;
}

}  // namespace korvex
