// Object files (".ogl"): the one description of the format, the reading procedure of the
// object loader, the writer, and the object loader that compiles a file into OpenGL commands.
//
// The format. A file is a sequence of polygon blocks and nothing else:
//     POLY:
//     Color: r g b a          four decimal numbers, passed on unclamped
//     Texture: name           optional: an SGI image file
//     Size: n                 the point count
//     Points:
//      p  q  r                n point lines of three integers (a blank, then two tabs apart)
//                             an empty line
// A point line p q r is the OpenGL vertex (p, r, q): the third number is the height.
//
// Reading is word-based, the same procedure in every reader. Any run of white space (blanks,
// tabs, line ends, carriage returns) separates words; a word keeps at most OBJECT_WORD_MAX
// characters; keywords are compared exactly, colon included. For each block: read the header
// word; then read attribute words until a colour-or-texture line and a size line have both
// been seen ("Color:" takes four numbers, "Texture:" a name, "Size:" an integer, any other word
// is skipped); then read one word, and when it is "Points:" read the size's points.
// So "Size:" must come last among the attributes, and a block without a size line, or with
// neither a colour nor a texture line, runs into the next block.
//
// Where a file is damaged, this reader (read_object_blocks, the object loader's) starts each
// block's count and each colour line's components at 0, keeps the first OBJECT_WORD_MAX
// characters of a longer word, and stops a block's points at the first one that cannot be
// read. facetor's import reads the same words with the same keywords but keeps the editor's
// own rules (facetor/object_io.cpp says which and why).
//
// The texts readers and the writer print are in common/messages.h.
#pragma once

#include "common/text_scanner.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view KEYWORD_POLY = "POLY:";  // the header word a writer puts
constexpr std::string_view KEYWORD_COLOR = "Color:";
constexpr std::string_view KEYWORD_TEXTURE = "Texture:";
constexpr std::string_view KEYWORD_SIZE = "Size:";
constexpr std::string_view KEYWORD_POINTS = "Points:";

// Longest word a reader keeps, as in a 52-byte buffer: keywords, texture names, numbers.
constexpr std::size_t OBJECT_WORD_MAX = 51;

// ---------------------------------------------------------------------------------------
// Reading

// Where the reading procedure stands, for a checker: the word a place is about.
enum class ObjectPlace {
    HEADER,        // the word that begins a block
    COLOUR,        // "Color:"; `value_read` false when one of its four numbers is not
    TEXTURE,       // "Texture:"; `value_read` false when no name follows, at the end of the file
    TEXTURE_NAME,  // the name after "Texture:"
    SIZE,          // "Size:"; `value_read` false when no integer follows
    POINTS,        // "Points:"
};

// What the word-based reading procedure finds, in file order. Every callback has a default
// that does nothing, so a reader overrides only what it uses.
class ObjectBlockVisitor {
public:
    virtual ~ObjectBlockVisitor() = default;
    virtual void block_begin(const std::string& /*header_word*/) {}
    virtual void colour(const std::array<float, 4>& /*rgba*/) {}
    virtual void texture(const std::string& /*file_name*/) {}
    virtual void size(int /*count*/) {}
    // Called when the word after the attributes is "Points:"; `count` is the block's size.
    virtual void points_begin(int /*count*/) {}
    virtual void point(int /*p*/, int /*q*/, int /*r*/) {}
    virtual void points_end() {}

    // For a checker: where each word stands (`at`, the offset in the text where it starts) and
    // what the procedure met that a sound file does not hold. Each comes before the callback
    // above that reports what the word read as; the loaders leave them.
    virtual void word_at(ObjectPlace /*place*/, std::size_t /*at*/, bool /*value_read*/) {}
    // A word longer than OBJECT_WORD_MAX: `kept` is what the readers keep of it.
    virtual void word_cut(std::size_t /*at*/, const std::string& /*kept*/) {}
    // Among the attributes, a word that is none of them: skipped ("Points:" and "POLY:" too).
    virtual void word_skipped(const std::string& /*word*/, std::size_t /*at*/) {}
    // The attributes are read: a colour-or-texture and a size seen, or the file ended.
    virtual void attributes_end() {}
    // Where "Points:" belongs, another word (empty at the end of the file): no point is read.
    virtual void points_missing(const std::string& /*word*/, std::size_t /*at*/) {}
    // A point with a coordinate at a limit of 32 bits, where the readers bring any larger
    // number: `at` is the offset just past the point.
    virtual void point_saturated(std::size_t /*at*/) {}
    // Fewer points than a positive size: the file ended, or the word at `next_at` is no number.
    virtual void points_cut(bool /*file_ended*/, std::size_t /*next_at*/) {}
};

// Reads every polygon block of `scanner` by the procedure above. Points stop at the first one
// that cannot be read, so a cut-short file with a huge size ends at once instead of repeating
// its last point.
void read_object_blocks(TextScanner& scanner, ObjectBlockVisitor& visitor);

// ---------------------------------------------------------------------------------------
// Writing

struct ObjectPolygon {
    std::array<float, 4> colour{0, 0, 0, 1};
    std::string texture;                     // empty: no texture line
    bool colour_only = false;                // written as its colour and texture lines alone
    std::vector<std::array<int, 3>> points;  // p, q, r as stored in the file
};

// The exact lines of a file of these polygons.
std::string format_object_file(const std::vector<ObjectPolygon>& polygons);

// Writes the file (through a temporary file, so a failed write keeps the old one) and prints
// the writer's messages: "Impossible de créer le fichier %s !" on failure, "Fichier de
// données '%s' sauvegardé." on success.
bool save_object_file(const std::string& path, const std::vector<ObjectPolygon>& polygons);

// ---------------------------------------------------------------------------------------
// Loading into OpenGL

struct TexCoord {
    double s, t;
};

constexpr int TEXTURED_MIN_POINTS = 3;
constexpr int TEXTURED_MAX_POINTS = 8;

// Texture coordinates by polygon size: the coordinate of point `index` of a textured polygon of
// `count` points (3 to 8), counter-clockwise from (0, 0). Shared with the object editor.
TexCoord polygon_tex_coord(int count, int index);
inline bool has_tex_coords(int count)
{
    return count >= TEXTURED_MIN_POINTS && count <= TEXTURED_MAX_POINTS;
}

// Loads an object file into OpenGL: a new display list when `make_list` (its number is the
// result), or commands issued into whatever is open (result 1). -1 when the file cannot be
// opened: then nothing is generated or issued. Needs a current context. The file and the
// textures it names are found through resolve_data_path (common/data_path.h).
//
// Inside one call a texture image is defined only when it differs from the one defined last;
// the first textured polygon always defines its image, so a list draws right whatever was
// drawn before it.
int load_object(const std::string& path, bool load_textures, bool make_list);

// The texture image defined last in the display list being compiled. A 256 x 256 image sent
// for every textured polygon of a scene costs far more than the polygons themselves.
struct ListTexture {
    std::unique_ptr<unsigned char[]> pixels;  // none: the next textured polygon defines its image
};

// As load_object with `make_list` false, for a caller that compiles several objects into one
// list of its own: `list_texture` starts empty with that list and carries the last image from
// one object to the next. A caller that defines textures itself in between resets it.
int load_object(const std::string& path, bool load_textures, ListTexture& list_texture);
