// korvex's sound options, taken out of the command line before the options every program of
// the suite shares are checked: --son asks for sound (a failure to get it is then reported),
// --muet starts silent.
#pragma once

namespace korvex {

struct SoundOptions {
    bool asked = false;        // --son: say why when there is no sound
    bool start_muted = false;  // --muet: the sound key turns it on
};

// Removes --son and --muet from argv (argc shrinks), leaving every other word in its order;
// the value after freeglut's -display and -geometry is left alone whatever it looks like.
SoundOptions take_sound_options(int& argc, char** argv);

}  // namespace korvex
