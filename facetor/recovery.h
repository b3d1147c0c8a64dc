// The edited object left in a recovery file when the editor ends with changes not exported,
// and the line at start that tells of such a file.
#pragma once

namespace facetor {

constexpr char RECOVERY_FILE[] = "facetor-recovery.ogl";
constexpr char RECOVERY_FOUND[] =
    "Un objet non export\351 a \351t\351 sauv\351 dans %s (menu Objet, Importer...).\n";

// One line when the recovery file of an earlier run exists.
void report_recovery();
// Writes the object to the recovery file when it has changes not exported; says where.
void save_recovery_if_unsaved();
// Every way out of the editor (ESC, "Quitter", closing the edit window): the recovery file,
// then the exit with `status`.
[[noreturn]] void leave_facetor(int status);
// The edit window's close callback: closing it from its frame ends the editor, as ESC does.
void on_edit_window_closed();

}  // namespace facetor
