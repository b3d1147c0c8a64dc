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

}  // namespace tracelay
