// The circuit left in a recovery file when the editor ends with changes not saved, and the
// line at start that tells of such a file.
#pragma once

namespace tracelay {

constexpr char RECOVERY_FILE[] = "tracelay-recovery.cir";
constexpr char RECOVERY_FOUND[] =
    "Un circuit non enregistr\351 a \351t\351 sauv\351 dans %s (menu Fichier, Importer).\n";

// One line when the recovery file of an earlier run exists.
void report_recovery();
// Writes the circuit to the recovery file when it has changes not saved; says where.
void save_recovery_if_unsaved();
// Escape and "Quitter", just before they end the program: save_recovery_if_unsaved.
void prepare_to_leave();
// The window's close callback: closed from its frame, the editor ends as freeglut makes it,
// and the unsaved circuit goes to the recovery file first.
void on_window_closed();

}  // namespace tracelay
