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

void leave_facetor(int status)
{
    save_recovery_if_unsaved();
    std::exit(status);
}

}  // namespace facetor
