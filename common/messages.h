// How common/ reports failure, and every text it prints.
//
// A function of common/ that can fail says so by its result: nothing (an empty std::optional,
// or a null std::unique_ptr for an owned buffer) or false when it has no value to give; only
// load_object keeps the -1 its callers test for a list that could not be made. It says why
// through errno when the system failed (a file could not be opened, read or written) and
// through a `reason` out-argument when the bytes are at fault (decode_...). Out-arguments are
// left alone on failure. common/ prints only the texts its users must see whatever program runs
// it: the object readers' and writer's messages, the image reader's reasons and the window
// message. They are defined here, and only messages.cpp prints them.
#pragma once

#include <string>

// The object readers' messages (the loader's and facetor's import), with the file's path.
constexpr char OBJECT_OPEN_FAILED[] = "Impossible d'ouvrir le fichier %s !\n";
constexpr char OBJECT_READ_DONE[] = "Fin de lecture du fichier de donn\351es '%s'.\n\n";
// The object writer's messages, with the file's path.
constexpr char OBJECT_CREATE_FAILED[] = "Impossible de cr\351er le fichier %s !\n";
constexpr char OBJECT_SAVED[] = "Fichier de donn\351es '%s' sauvegard\351.\n\n";
// Why a file could not be read, in the words every program that tells it uses (the whole
// table, from an errno, is failure_reason's: common/failure_reason.h).
constexpr char REASON_MISSING[] = "fichier absent";
constexpr char REASON_DIRECTORY[] = "c'est un dossier";
constexpr char REASON_UNREADABLE[] = "fichier illisible";
constexpr char REASON_NOT_REGULAR[] = "pas un fichier ordinaire";
// What every program prints when its main window cannot be made.
constexpr char WINDOW_CREATION_FAILED[] = "Erreur lors de la cr\351ation de la fen\352tre !\n\n";
// The editors' recovery file, with its path, once the unsaved work is written there or could
// not be (recovery_file.h).
constexpr char RECOVERY_WRITTEN[] = "Travail non enregistr\351 sauv\351 dans %s\n";
constexpr char RECOVERY_FAILED[] =
    "Impossible d'\351crire le fichier de secours %s : travail non enregistr\351 perdu.\n";
// What the editors' Ctrl+Z and Ctrl+Y print, with what the step did.
constexpr char UNDONE[] = "Annul\351 : %s.\n";
constexpr char REDONE[] = "R\351tabli : %s.\n";
constexpr char NOTHING_TO_UNDO[] = "Rien \340 annuler.\n";
constexpr char NOTHING_TO_REDO[] = "Rien \340 r\351tablir.\n";

// After a program's own message that a file cannot be read: when the name is a folder, a fifo,
// a socket or a device (`error` EISDIR or READ_NOT_REGULAR), "name: reason" on standard error,
// as the image reader reports; nothing for any other failure.
void print_read_refusal(const std::string& name, int error);

// One of the messages above, its %s replaced by `name`, on standard output at once.
void print_message(const char* message, const std::string& name);
// `text` as it stands on standard output at once.
void print_text(const std::string& text);
// "name: reason" and a line end on standard error: the image reader's report.
void print_failure(const std::string& name, const std::string& reason);
