// Finding the world korvex drives in, and the circuit named on its command line.
#include "korvex/world_folders.h"

#include "common/command_line.h"
#include "common/data_path.h"
#include "korvex/driving_screen.h"
#include "korvex/usage.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace korvex {

// Decides where the world's files are looked for and which circuit is driven. find_world gathers
// the facts from the file system into a WorldSearch, plan_world turns them into a WorldPlan
// without touching the disk, and find_world then applies the plan: it registers the folders,
// resolves the circuit and prints the missing-world message if there is one. The result stays in
// world_folders, which holds its defaults until find_world has run.
WorldFolders world_folders;

namespace {

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string join(const std::string& folder, const std::string& name)
{
    // The path operator adds a separator only where one is needed; an absolute name would replace
    // the folder.
    return (fs::path(folder) / name).string();
}

std::string working_directory()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // A working directory that has been deleted gives an error code here, not an exception, and
    // "." still serves in the message.
    return ec ? std::string(".") : cwd.string();
}

}  // namespace

WorldPlan plan_world(const WorldSearch& search)
{
    WorldPlan plan;
    plan.circuit = search.circuit_argument.empty() ? CIRCUIT_PATH : search.circuit_argument;
    if (!search.circuit_argument.empty() && !search.circuit_world.empty())
        plan.folders.push_back(search.circuit_world);
    if (search.working_has_world) return plan;
    if (search.installed_has_world) {
        // A named circuit's own folder is already in the list, so it is searched before the
        // installed world.
        plan.folders.push_back(search.installed_world);
        return plan;
    }
    // A named circuit brings its own world folder; only the default world can be missing.
    if (!search.circuit_argument.empty()) return plan;
    // The installed folder is unknown only when /proc is missing; the line still says so.
    const std::string installed = search.installed_world.empty()
                                      ? std::string("(dossier de l'ex\351cutable inconnu)")
                                      : join(search.installed_world, WORLD_MARKER);
    plan.missing_world_message = std::string("Aucun monde trouv\351 : ni ") +
                                 join(search.working_directory, WORLD_MARKER) + " ni " + installed +
                                 " n'existe.\n";
    return plan;
}

std::string circuit_argument(int argc, char** argv)
{
    // The value of --vehicule names a vehicle, not a circuit.
    const std::vector<std::string> words =
        positional_arguments(argc, argv, program_usage().options);
    return words.empty() ? std::string() : words.front();
}

std::string circuit_world_folder(const std::string& circuit)
{
    // Absolute, so that it compares with the working directory and names the same folder
    // wherever a later lookup starts from.
    std::error_code ec;
    const fs::path p = fs::absolute(circuit, ec);
    if (ec) return "";
    return world_folder_of(p.string());
}

std::string installed_world_folder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    // An executable at /opt/k/bin/korvex gives /opt/k/share/korvex.
    return (exe.parent_path() / INSTALLED_WORLD_FROM_BIN).lexically_normal().string();
}

void find_world(const std::string& argument)
{
    WorldSearch search;
    search.working_directory = working_directory();
    search.working_has_world = exists(WORLD_MARKER);
    search.circuit_argument = argument;
    if (!argument.empty()) {
        const std::string world = circuit_world_folder(argument);
        // The working directory is searched first anyway.
        if (world != search.working_directory) search.circuit_world = world;
    }
    if (!search.working_has_world) {
        search.installed_world = installed_world_folder();
        search.installed_has_world =
            !search.installed_world.empty() && exists(join(search.installed_world, WORLD_MARKER));
    }
    const WorldPlan plan = plan_world(search);
    for (const std::string& folder : plan.folders) add_data_folder(folder);
    // Resolved after the plan's folders are registered, because the circuit may lie in one of
    // them.
    world_folders.circuit_path = resolve_data_path(plan.circuit);
    world_folders.circuit_named = !argument.empty();
    if (!plan.missing_world_message.empty()) {
        std::fputs(plan.missing_world_message.c_str(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace korvex
