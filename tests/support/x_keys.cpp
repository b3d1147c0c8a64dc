// The keyboard map of the tests' X server, completed with the keys the tests send.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>

// Keys the tests send that the server's keyboard map lacks get a keycode of their own for the
// whole run. Without one, xdotool binds a spare keycode for each such key and unbinds it at
// once: a program that looks the key up after the unbinding sees no symbol and drops the key
// (with "twosuperior", a few presses in a hundred, more on a loaded machine).
void bind_missing_keysyms()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    int low = 0, high = 0;
    XDisplayKeycodes(display, &low, &high);
    int per_code = 0;
    KeySym* map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &per_code);
    int code = high;
    for (const KeySym wanted : {KeySym{XK_twosuperior}}) {
        if (XKeysymToKeycode(display, wanted) != 0) continue;
        // The highest keycode without any symbol.
        for (; code >= low; --code) {
            const KeySym* row = map + (code - low) * per_code;
            if (std::all_of(row, row + per_code, [](KeySym k) { return k == NoSymbol; })) break;
        }
        if (code < low) break;
        KeySym both[2] = {wanted, wanted};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        --code;
    }
    XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
}
