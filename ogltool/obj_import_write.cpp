// The whole import: the model read and converted, every check made before the first write,
// then the textures and the object file written, each atomically, and taken back together
// when one write fails.
#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/sgi_image.h"
#include "common/sgi_writer.h"
#include "ogltool/obj_import_steps.h"
#include "ogltool/texture_import.h"

#include <cerrno>
#include <filesystem>
#include <optional>

namespace ogltool {

namespace {

using import_steps::NOTHING_WRITTEN;

// What one run wrote, so that a failure takes it all back.
struct WrittenFiles {
    std::vector<std::string> created;                           // files that were not there
    // The former bytes stay in memory for the whole run, as the file on disk no longer holds them.
    std::vector<std::pair<std::string, std::string>> replaced;  // path, former bytes
    std::vector<std::filesystem::path> folders;                 // made, outermost first

    // Files go before folders, and folders innermost first, because a directory that still holds
    // something cannot be removed: with a and a/b made, a/b goes first, then a. The error_code
    // overload keeps a failed removal from throwing and stopping the rest.
    void take_back()
    {
        std::error_code error;
        for (const std::string& path : created) std::filesystem::remove(path, error);
        for (const auto& [path, bytes] : replaced) write_file_atomically(path, bytes);
        for (auto f = folders.rbegin(); f != folders.rend(); ++f)
            std::filesystem::remove(*f, error);  // only when empty
    }
};

bool make_folders(const std::string& folder, WrittenFiles& written)
{
    std::error_code error;
    std::vector<std::filesystem::path> missing;
    // Climbs from the folder to its nearest existing ancestor. For a/b/c with a present, it meets
    // a/b/c then a/b and puts each in front, so missing ends as a/b, a/b/c, the order they must be
    // created in.
    for (std::filesystem::path p = std::filesystem::path(folder).lexically_normal();
         !p.empty() && !std::filesystem::exists(p, error); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // The root is its own parent, so without this a root that does not exist would loop for
        // ever.
        if (p == p.parent_path()) break;
    }
    for (const std::filesystem::path& p : missing) {
        if (!std::filesystem::create_directory(p, error)) return false;
        // Noted right after each creation, so that a failure further down still lets take_back
        // remove the folders made so far.
        written.folders.push_back(p);
    }
    // Catches a path that exists as something other than a directory: the climb then stops at once
    // with nothing missing.
    return std::filesystem::is_directory(folder, error);
}

bool write_textures(const ConvertedModel& model, ImportResult& result, WrittenFiles& written)
{
    std::vector<const TextureFile*> to_write;
    for (const TextureFile& t : model.textures) {
        if (t.action == TextureAction::REUSE) continue;
        to_write.push_back(&t);
    }
    if (to_write.empty()) return true;
    if (!make_folders(model.texture_folder.empty() ? "." : model.texture_folder, written)) {
        result.messages.push_back(model.texture_folder +
                                  ": impossible de cr\351er le dossier des textures" +
                                  NOTHING_WRITTEN);
        return false;
    }
    for (const TextureFile* t : to_write) {
        std::optional<std::string> former;
        // Has to be read before the write below, which replaces these bytes.
        if (t->action == TextureAction::REPLACE) former = read_whole_file(t->path);
        const std::string bytes =
            encode_sgi_image(t->pixels.data(), TEXTURE_SIZE, TEXTURE_SIZE, 4, t->name);
        if (!write_file_atomically(t->path, bytes)) {
            result.messages.push_back(t->path + ": impossible d'\351crire la texture" +
                                      NOTHING_WRITTEN);
            return false;
        }
        // Recorded after the write succeeds, so that take_back does not touch a file whose write
        // failed.
        if (former) written.replaced.emplace_back(t->path, std::move(*former));
        else written.created.push_back(t->path);
    }
    return true;
}

}  // namespace

ImportResult import_model(const ImportOptions& options)
{
    ImportResult result;
    const std::optional<std::string> bytes = read_whole_file(options.model_path);
    if (!bytes) {
        result.messages.push_back(options.model_path + ": impossible d'ouvrir le mod\350le (" +
                                  failure_reason(errno) + ")");
        return result;
    }
    std::optional<ConvertedModel> model = convert_model(*bytes, options, result);
    if (!model) return result;
    // Every check before the first write: a failed import leaves nothing behind.
    const std::string output_folder = folder_of(options.output_path);
    std::error_code error;
    // An empty folder skips the check. Unlike the textures' folder, this one is not created when
    // absent.
    if (!output_folder.empty() && !std::filesystem::is_directory(output_folder, error)) {
        result.messages.push_back(options.output_path + ": le dossier '" + output_folder +
                                  "' n'existe pas" + NOTHING_WRITTEN);
        return result;
    }
    if (std::filesystem::is_directory(options.output_path, error)) {
        result.messages.push_back(options.output_path + ": " + REASON_DIRECTORY + NOTHING_WRITTEN);
        return result;
    }
    // The textures go first, so that the object file never names one that is not there.
    WrittenFiles written;
    // The object file comes last and is not attempted when a texture fails, so WrittenFiles needs
    // no entry for it: if saving it fails, the textures and their folders are what is undone.
    if (!write_textures(*model, result, written) ||
        !save_object_file(options.output_path, model->polygons)) {
        written.take_back();
        return result;
    }
    // Reached once everything is saved; the returns above leave this flag as it was.
    result.written = true;
    for (const TextureFile& t : model->textures) {
        if (t.action == TextureAction::REUSE) {
            result.summary.reused.push_back(t.path);
            continue;
        }
        result.summary.textures.push_back(t.path);
        // A replaced texture goes in both lists; format_import_summary looks its path up here to
        // mark its line.
        if (t.action == TextureAction::REPLACE) result.summary.replaced.push_back(t.path);
    }
    result.summary.polygons = static_cast<int>(model->polygons.size());
    result.summary.colours = import_steps::count_colours(model->polygons);
    return result;
}

}  // namespace ogltool
