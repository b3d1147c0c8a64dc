// The recovery file of the object editor.
#include "facetor/recovery.h"

#include "common/recovery_file.h"
#include "facetor/edit_history.h"
#include "facetor/object_io.h"

#include <cstdlib>

namespace facetor {

void report_recovery() { report_recovery_file(RECOVERY_FILE, RECOVERY_FOUND); }

void save_recovery_if_unsaved()
{
    if (edit_history.unsaved()) save_recovery_file(RECOVERY_FILE, format_edited_object());
}

namespace {
bool leaving = false;
}  // namespace

void leave_facetor(int status)
{
    leaving = true;
    save_recovery_if_unsaved();
    std::exit(status);
}

void on_edit_window_closed()
{
    // The toolkit closes the windows while the program exits: it is on its way out already.
    if (!leaving) leave_facetor(0);
}

}  // namespace facetor
