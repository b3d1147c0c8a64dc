// The help text that F1 prints on the console.
#pragma once

#include <string>

namespace facetor {

// The line that opens the keyboard shortcuts within the help text.
constexpr char SHORTCUTS_HEADING[] = "Raccourcis clavier:\n";

// The whole text, in Windows-1252, exactly as print_help writes it.
const std::string& help_text();

// Prints help_text() on standard output and flushes it.
void print_help();

}  // namespace facetor
