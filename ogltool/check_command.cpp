// `ogltool check`: reads each file, checks it by its format, prints the findings.
#include "ogltool/check_command.h"

#include "common/file_io.h"
#include "common/messages.h"
#include "ogltool/check_circuit.h"
#include "ogltool/check_object.h"
#include "ogltool/check_sgi.h"
#include "ogltool/commands.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace ogltool {

namespace {

// Gives the last extension with its dot: "A.OGL" gives ".ogl", and a name without an extension
// gives "". The cast to unsigned char is needed because tolower is undefined for negative values
// other than EOF.
std::string lower_extension(const std::string& file)
{
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Said once a run: the JSON lines stay valid UTF-8 all the same.
const char NAMES_NOT_UTF8[] =
    "ogltool : des noms de fichier ne sont pas en UTF-8 ; le JSON les donne lus en "
    "Windows-1252\n";

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

CheckedFormat checked_format(const std::string& file)
{
    const std::string ext = lower_extension(file);
    if (ext == ".ogl") return CheckedFormat::OBJECT;
    if (ext == ".cir") return CheckedFormat::CIRCUIT;
    if (ext == ".rgb" || ext == ".sgi" || ext == ".bw" || ext == ".rgba") return CheckedFormat::SGI;
    return CheckedFormat::NONE;
}

// The context goes to the object and circuit checks only; an SGI image is checked on its own. NONE
// gives no findings, and run_check refuses such files beforehand.
Findings check_bytes(const std::string& bytes, const std::string& file, CheckedFormat format,
                     CheckContext& context)
{
    switch (format) {
    case CheckedFormat::OBJECT: return check_object_text(bytes, file, context);
    case CheckedFormat::CIRCUIT: return check_circuit_text(bytes, file, context);
    case CheckedFormat::SGI: return check_sgi_bytes(bytes, file).findings;
    case CheckedFormat::NONE: break;
    }
    return {};
}

// Exit status: EXIT_DONE when nothing was found, EXIT_FAILED when something was,
// EXIT_USAGE_ERROR for a wrong command line or a file that cannot be read (the other files
// are still checked).
int run_check(const Arguments& args)
{
    bool json = false;
    std::vector<std::string> files;
    // Set by "--", after which every word is a file, even "--json". A word with a single dash is
    // taken as a file name in either case.
    bool options_done = false;
    for (const std::string& arg : args) {
        if (!options_done && arg == "--json") {
            json = true;
        } else if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg.starts_with("--")) {
            return usage_error("check : option inconnue '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usage_error("check : FICHIER... attendu");
    // All names are checked before the first file is read, so one unknown extension ends the run
    // without any findings printed.
    for (const std::string& file : files) {
        if (checked_format(file) != CheckedFormat::NONE) continue;
        return usage_error("check : extension inconnue pour '" + file +
                           "' (.ogl, .cir, .rgb, .sgi, .bw ou .rgba)");
    }

    // One context for the whole run, which is what lets files share the record of objects and
    // textures already checked.
    CheckContext context;
    bool found = false, unreadable = false, not_utf8 = false;
    for (const std::string& file : files) {
        const auto bytes = read_whole_file(file);
        if (!bytes) {
            // Saved at once, because the fprintf below may change errno.
            const int error = errno;
            std::fprintf(stderr, READ_FAILED, escaped_name(file).c_str());
            print_read_refusal(escaped_name(file), error);
            unreadable = true;
            continue;
        }
        for (const Finding& f : check_bytes(*bytes, file, checked_format(file), context)) {
            print(json ? format_finding_json(f) : format_finding_text(f));
            found = true;
            // Only the JSON form converts names, so the notice is for JSON alone, and not_utf8
            // limits it to one per run.
            if (json && !not_utf8 && !is_utf8(f.file)) {
                not_utf8 = true;
                std::fputs(NAMES_NOT_UTF8, stderr);
            }
        }
        // Flushed after each file, so that findings keep their place among the messages on stderr
        // when both go to the same output.
        std::fflush(stdout);
    }
    // An unreadable file outweighs findings: a run with both returns EXIT_USAGE_ERROR.
    if (unreadable) return EXIT_USAGE_ERROR;
    return found ? EXIT_FAILED : EXIT_DONE;
}

}  // namespace ogltool
