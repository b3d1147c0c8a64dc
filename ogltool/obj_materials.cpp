// The MTL adapter: the files an OBJ names read into the import's materials by tinyobjloader.
#include "ogltool/obj_materials.h"

#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <streambuf>

namespace ogltool {

namespace {

// A text as a stream for tinyobjloader, without a copy.
class MemoryBuffer : public std::streambuf {
public:
    // Keeps only pointers into the string, so that string must outlive the buffer and stay
    // unchanged while a stream reads from it.
    explicit MemoryBuffer(const std::string& bytes)
    {
        // The cast is there because setg takes char*. No put area is set, so nothing is written
        // through these pointers.
        char* begin = const_cast<char*>(bytes.data());
        // The get area is the whole string. Once it is used up, the inherited underflow reports
        // the end of the file, so an empty string is an empty file.
        setg(begin, begin, begin + bytes.size());
    }
};

}  // namespace

// "a/b/c.obj" gives "a/b/" and "c.obj" gives "". With the slash kept, resolve can join a name by
// plain concatenation.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string resolve(const std::string& folder, std::string name)
{
    // An absolute name stands as it is, whatever the folder.
    if (!name.empty() && name[0] == '/') return name;
    std::string path = folder + name;
    // Models made on Windows often write their paths with backslashes.
    if (name.find('\\') != std::string::npos && !std::filesystem::exists(path)) {
        // Done only when no file bears the name as written, since a backslash is a legal character
        // in a POSIX file name. With the folder "cars/", "tex\a.mtl" becomes "cars/tex/a.mtl".
        std::replace(name.begin(), name.end(), '\\', '/');
        path = folder + name;
    }
    return path;
}

// The four-byte marks are tried first: the little-endian UTF-32 mark begins with the two bytes of
// the UTF-16 one and would be taken for it.
const char* wide_encoding(std::string_view text)
{
    // The length is given because the literal holds NUL bytes, at which a plain C string would
    // end.
    if (text.starts_with(std::string_view("\377\376\0\0", 4))) return "UTF-32 (petit-boutiste)";
    if (text.starts_with(std::string_view("\0\0\376\377", 4))) return "UTF-32 (gros-boutiste)";
    if (text.starts_with("\377\376")) return "UTF-16 (petit-boutiste)";
    if (text.starts_with("\376\377")) return "UTF-16 (gros-boutiste)";
    return nullptr;
}

std::string without_utf8_mark(const std::string& text)
{
    return text.starts_with("\357\273\277") ? text.substr(3) : text;
}

MaterialFiles::MaterialFiles(std::string folder, const ImportOptions& options)
    : folder_(std::move(folder)), options_(options)
{
}

void MaterialFiles::load(const std::vector<ObjStatement>& names)
{
    // A file is said to be named where it is first named.
    std::map<std::string, std::uint32_t> first_line;
    for (const ObjStatement& name : names) first_line.emplace(name.text, name.line);
    std::set<std::string> loaded;
    for (std::size_t i = 0; i < names.size();) {
        // One statement's names are on its line.
        std::size_t end = i;
        while (end < names.size() && names[end].line == names[i].line) ++end;
        for (; i < end; ++i) {
            if (loaded.contains(names[i].text)) continue;
            // A name that fails is not put in `loaded`: a later statement naming it tries it again
            // and adds another entry to `files`, with the same first line.
            if (read(names[i].text, first_line[names[i].text])) {
                loaded.insert(names[i].text);
                break;
            }
        }
        // After a break, this skips the names the statement had left as alternatives.
        i = end;
    }
}

// Adds one entry to `files` whether it succeeds or not, but adds to `materials` only on success.
bool MaterialFiles::read(const std::string& name, std::uint32_t line)
{
    MaterialFile file;
    file.name = name;
    file.path = resolve(folder_, name);
    file.line = line;
    std::optional<std::string> bytes;
    if (options_.read_file) {
        bytes = options_.read_file(file.path);
        // The import's own reader reports no cause, so errno is not consulted here.
        if (!bytes) file.why = REASON_UNREADABLE;
    } else {
        // A device or a pipe named there is refused by the read, which never waits on it.
        bytes = read_whole_file(file.path);
        if (!bytes) file.why = failure_reason(errno);
    }
    if (!bytes) {
        files.push_back(file);
        return false;
    }
    // Lives to the end of the function, as MemoryBuffer needs. Taking the mark off removes no line
    // break, so the lines counted in this text are those of the file.
    const std::string text = without_utf8_mark(*bytes);
    if (const char* wide = wide_encoding(text)) {
        file.why = std::string("fichier en ") + wide + ", pas en UTF-8";
        files.push_back(file);
        return false;
    }
    MemoryBuffer buffer(text);
    std::istream in(&buffer);
    std::vector<tinyobj::material_t> read;
    std::map<std::string, int> by_name;
    std::string warn, err;
    tinyobj::LoadMtl(&by_name, &read, &in, &warn, &err);
    for (const tinyobj::material_t& m : read)
        materials.push_back({material_name(m.name),
                             {m.diffuse[0], m.diffuse[1], m.diffuse[2]},
                             m.dissolve,
                             m.diffuse_texname});
    file.loaded = true;
    file.texture_lines = scan_mtl_texture_lines(text);
    files.push_back(std::move(file));
    return true;
}

// Files are searched in the order they were tried and the first match wins. Without a match,
// mtl_path is left as the caller set it.
std::uint32_t MaterialFiles::image_line(const std::string& material, std::string& mtl_path) const
{
    for (const MaterialFile& file : files)
        for (const MtlTextureLine& t : file.texture_lines)
            if (t.material == material) {
                mtl_path = file.path;
                return t.line;
            }
    return 0;
}

}  // namespace ogltool
