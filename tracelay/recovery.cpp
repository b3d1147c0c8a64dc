// The recovery file of the circuit editor.
#include "tracelay/recovery.h"

#include "common/circuit_file.h"
#include "common/recovery_file.h"
#include "tracelay/circuit_io.h"
#include "tracelay/edit_history.h"

namespace tracelay {

void report_recovery() { report_recovery_file(RECOVERY_FILE, RECOVERY_FOUND); }

namespace {
bool leaving = false;
}  // namespace

void save_recovery_if_unsaved()
{
    if (circuit_history.unsaved())
        save_recovery_file(RECOVERY_FILE, format_circuit_file(circuit_from_model()));
}

void prepare_to_leave()
{
    leaving = true;
    save_recovery_if_unsaved();
}

void on_window_closed()
{
    // The toolkit closes the window while the program exits too, after Escape has emptied
    // the track: that exit has written the file already.
    if (!leaving) prepare_to_leave();
}

}  // namespace tracelay
