#!/bin/bash
# Runs a command on a headless X display of its own (Xvfb, through xvfb-run), as the tests
# need it: 1280 x 1024 at 24 bits, no TCP. -noreset: without it the server resets each time
# its last client leaves, and a client that connects during the reset is refused; with GL
# tests starting and ending side by side, that failed one of them now and then.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
