// The object loader: the blocks of an object file as OpenGL commands, in a list or issued.
#include "common/object_file.h"

#include "common/compiled_objects.h"

#include "common/data_path.h"
#include "common/messages.h"
#include "common/sgi_image.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstring>

namespace {

bool same_image(const unsigned char* defined, const unsigned char* next)
{
    return defined && next && std::memcmp(defined, next, TEXTURE_BYTES) == 0;
}

// Turns the blocks of an object file into OpenGL commands as they are read.
class LoaderVisitor : public ObjectBlockVisitor {
public:
    LoaderVisitor(bool load_textures, ListTexture& list_texture)
        : load_textures_(load_textures), list_texture_(list_texture)
    {
    }

    void block_begin(const std::string&) override { textured_ = false; }

    void colour(const std::array<float, 4>& rgba) override
    {
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba.data());
    }

    void texture(const std::string& file_name) override
    {
        if (!load_textures_) return;
        // A missing image still enables texturing, as the image reader has said why; the
        // texture is then defined without pixels. Any other size is fitted to 256 x 256 so
        // that glTexImage2D never reads past the buffer.
        auto pixels = read_texture_256(resolve_data_path(file_name));
        glEnable(GL_TEXTURE_2D);
        // Images are told apart by their pixels, not their names, so two names of one file
        // share a definition and one name never stands for two images. An image without
        // pixels has undefined content: it is always defined, and so is the one after it.
        if (!same_image(list_texture_.pixels.get(), pixels.get())) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.get());
            list_texture_.pixels = std::move(pixels);
        }
        textured_ = true;
    }

    void points_begin(int count) override
    {
        count_ = count;
        index_ = 0;
        glBegin(GL_POLYGON);
    }

    void point(int p, int q, int r) override
    {
        if (textured_ && has_tex_coords(count_)) {
            const TexCoord tc = polygon_tex_coord(count_, index_);
            glTexCoord2d(tc.s, tc.t);
        }
        ++index_;
        glVertex3d(p, r, q);  // the file's third number is the height
    }

    void points_end() override
    {
        glEnd();
        if (textured_) glDisable(GL_TEXTURE_2D);
    }

private:
    bool load_textures_;
    ListTexture& list_texture_;
    bool textured_ = false;
    int count_ = 0;
    int index_ = 0;
};

}  // namespace

namespace {

int load_into(const std::string& name, bool load_textures, bool make_list,
              ListTexture& list_texture)
{
    // Found in the working directory (or with no search folder set), path is name itself.
    const std::string path = resolve_data_path(name);
    auto scanner = TextScanner::open(path);
    if (!scanner) {
        const int error = errno;
        print_message(OBJECT_OPEN_FAILED, path);
        print_read_refusal(path, error);
        return -1;
    }
    int result = 1;
    if (make_list) {
        result = static_cast<int>(glGenLists(1));
        glNewList(static_cast<GLuint>(result), GL_COMPILE);
    }
    glPushMatrix();
    LoaderVisitor visitor(load_textures, list_texture);
    read_object_blocks(*scanner, visitor);
    glPopMatrix();
    if (make_list) glEndList();
    print_message(OBJECT_READ_DONE, path);
    return result;
}

}  // namespace

int load_object(const std::string& path, bool load_textures, bool make_list)
{
    if (make_list) return compile_object_list(path, load_textures);
    ListTexture nothing_defined;
    return load_into(path, load_textures, make_list, nothing_defined);
}

int load_object(const std::string& path, bool load_textures, ListTexture& list_texture)
{
    return load_into(path, load_textures, false, list_texture);
}
