// The GL side of `ogltool render`: an OSMesa context, the scene drawn with korvex's state,
// the pixels read back. The program links OSMesa ahead of libGL, so every GL call here and
// in common's load_object goes to the off-screen Mesa.
#include "ogltool/render_offscreen.h"

#include "common/circuit_drawing.h"
#include "common/object_file.h"
#include "common/texture_state.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>
#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace ogltool {

namespace {

// The loader's console lines (the end of each file read, each texture's failure, once per
// polygon) would bury the result: render has said once what it could not read.
class QuietConsole {
public:
    QuietConsole()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        out_ = dup(STDOUT_FILENO);
        err_ = dup(STDERR_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietConsole()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        if (out_ >= 0) dup2(out_, STDOUT_FILENO), close(out_);
        if (err_ >= 0) dup2(err_, STDERR_FILENO), close(err_);
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int out_ = -1, err_ = -1;
};

constexpr char NO_CONTEXT[] = "ogltool : impossible de cr\351er le contexte OpenGL hors \351cran\n";

constexpr GLfloat LIGHT_DIFFUSE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// As on korvex's selection screen: a direction from above and behind the eye.
constexpr GLfloat LIGHT_POSITION[4] = {0.0f, 100.0f, 100.0f, 0.0f};

struct ContextDeleter {
    void operator()(osmesa_context* c) const { OSMesaDestroyContext(c); }
};
using Context = std::unique_ptr<osmesa_context, ContextDeleter>;

// A context with a depth buffer drawing into `buffer`, current; nothing when Mesa refuses.
Context make_context(std::vector<unsigned char>& buffer, int width, int height)
{
    Context context(OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr));
    if (!context) return nullptr;
    buffer.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (!OSMesaMakeCurrent(context.get(), buffer.data(), GL_UNSIGNED_BYTE, width, height))
        return nullptr;
    return context;
}

// korvex's run state and texture state, but a transparent background. Alpha is blended as
// "over", so that what is drawn on nothing keeps its own alpha in the picture.
void init_state(int width, int height)
{
    glViewport(0, 0, width, height);
    glClearDepth(1.0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    setup_texture_state();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// OSMesa's rows run bottom first and its colours come premultiplied by the "over" blend;
// a PNG wants the top row first and straight alpha.
void read_back(const std::vector<unsigned char>& buffer, int width, int height, Picture& out)
{
    glFinish();
    out.width = width;
    out.height = height;
    out.rgba.resize(buffer.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = buffer.data() + static_cast<std::size_t>(height - 1 - y) * row;
        unsigned char* to = out.rgba.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t x = 0; x < row; x += 4) {
            const unsigned a = from[x + 3];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = from[x + c];
                to[x + c] = a == 0 || a == 255
                                ? static_cast<unsigned char>(v)
                                : static_cast<unsigned char>(std::min(255u, (v * 255 + a / 2) / a));
            }
            to[x + 3] = static_cast<unsigned char>(a);
        }
    }
}

void append_bytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

bool render_object(const RenderOptions& options, const Bounds& bounds, Picture& picture)
{
    std::vector<unsigned char> buffer;
    const Context context = make_context(buffer, options.width, options.height);
    if (!context) {
        std::fputs(NO_CONTEXT, stderr);
        return false;
    }
    init_state(options.width, options.height);
    const ObjectView view =
        frame_object(bounds, options.yaw, options.pitch, options.width, options.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-view.half_width, view.half_width, -view.half_height, view.half_height, view.near,
              view.far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);  // fixed to the eye
    glTranslated(0.0, 0.0, -view.distance);
    glRotated(options.pitch, 1.0, 0.0, 0.0);
    glRotated(options.yaw, 0.0, 1.0, 0.0);
    glTranslated(-view.centre[0], -view.centre[1], -view.centre[2]);
    {
        const QuietConsole quiet;
        load_object(options.input, options.textures, false);
    }
    read_back(buffer, options.width, options.height, picture);
    return true;
}

bool render_circuit(const RenderOptions& options, const Circuit& circuit,
                    const std::vector<std::optional<Bounds>>& object_bounds_of, Picture& picture)
{
    std::vector<unsigned char> buffer;
    const Context context = make_context(buffer, options.width, options.height);
    if (!context) {
        std::fputs(NO_CONTEXT, stderr);
        return false;
    }
    init_state(options.width, options.height);
    const TopView view = frame_circuit(circuit, object_bounds_of, options.width, options.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(view.left, view.right, view.bottom, view.top, 0.0, view.high - view.low);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -view.high);
    glRotated(90.0, 1.0, 0.0, 0.0);  // looking straight down, -z up the picture
    // Given in the world: the ground's default normal meets it as an unturned object meets
    // the selection screen's light, so the circuit shows korvex's colours, not black.
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);

    draw_circuit_track(circuit.sections, circuit.sections);
    const QuietConsole quiet;
    for (const CircuitObject& o : circuit.objects) {
        glPushMatrix();
        apply_object_placement(object_placement(o));
        load_object(o.file_name, options.textures, false);
        glPopMatrix();
    }
    read_back(buffer, options.width, options.height, picture);
    return true;
}

std::string encode_png(const Picture& picture)
{
    std::string bytes;
    if (!stbi_write_png_to_func(append_bytes, &bytes, picture.width, picture.height, 4,
                                picture.rgba.data(), picture.width * 4))
        return {};
    return bytes;
}

}  // namespace ogltool
