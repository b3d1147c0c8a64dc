// The image decoders (and the PNG writer) and the OBJ reader compiled from their headers into the
// fuzz build, so that they carry the same coverage hooks and sanitizers as the code that calls
// them; the other builds link the system's libraries instead.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYOBJLOADER_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#include <tiny_obj_loader.h>
