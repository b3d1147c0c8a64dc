// Counts the texture images a test program defines: glTexImage2D is wrapped, and every call is
// counted and passed on to the real entry point of libGL. Calls made while a display list is
// compiled are the definitions that list holds.
//
// Include this in exactly one file of a test program: it defines the entry point for the whole
// program.
#pragma once

#include <GL/gl.h>

#include <dlfcn.h>

#include <cstdlib>

inline int texture_definitions = 0;

extern "C" void glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const GLvoid* pixels)
{
    using Entry =
        void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid*);
    static const Entry real = [] {
        void* const found = dlsym(RTLD_NEXT, "glTexImage2D");
        if (!found) std::abort();  // no libGL behind this program: nothing to measure
        return reinterpret_cast<Entry>(found);
    }();
    ++texture_definitions;
    real(target, level, internal_format, width, height, border, format, type, pixels);
}
