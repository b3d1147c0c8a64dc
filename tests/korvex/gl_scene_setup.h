// Set-up shared by the korvex GL tests: a working directory for the fixed data paths, a light
// that shows the diffuse material as the vertex colour, and an orthographic box.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/gl_context.h"

// Runs the test in `dir` (the programs open their data by relative paths) and returns after.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& dir) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// An empty directory, removed afterwards: where no data file exists.
class EmptyDirectory {
public:
    EmptyDirectory()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "korvex-gl-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        path_ = templ;
    }
    ~EmptyDirectory()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

constexpr char SCENE_FIXTURES[] = TEST_FIXTURES "/korvex/scene";
constexpr char WORLD_FIXTURES[] = TEST_FIXTURES "/korvex/world";
constexpr char VEHICLE_FIXTURES[] = TEST_FIXTURES "/korvex/vehicles";

// The first value of an integer GL state (room for four: some names return more).
inline GLint get_int(GLenum name)
{
    GLint v[4] = {};
    glGetIntegerv(name, v);
    return v[0];
}

// Lighting in which a polygon facing +z (the default normal) takes exactly its diffuse
// material as colour: the feedback colour then tells which material drew it.
inline void light_shows_diffuse()
{
    const GLfloat zero[4] = {0, 0, 0, 1};
    const GLfloat one[4] = {1, 1, 1, 1};
    const GLfloat toward_viewer[4] = {0, 0, 1, 0};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, toward_viewer);
    glPopMatrix();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
    glNormal3f(0, 0, 1);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

// Identity modelview; model x, y, z in the box map linearly to the window and the depth.
struct OrthoBox {
    double x0, x1, y0, y1, z0, z1;

    void apply() const
    {
        glViewport(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Eye z is model z: the visible range -far..-near is z0..z1.
        glOrtho(x0, x1, y0, y1, -z1, -z0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Back to model coordinates (depth 0 is at z1, depth 1 at z0).
    void to_model(const FeedbackVertex& v, double out[3]) const
    {
        const double size = GL_TEST_WINDOW_SIZE;
        out[0] = x0 + v.x / size * (x1 - x0);
        out[1] = y0 + v.y / size * (y1 - y0);
        out[2] = z1 - v.z * (z1 - z0);
    }
};
