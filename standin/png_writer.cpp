// Gripwise stand-in game: PNG files through Debian's stb_image_write header.
#include "png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gw::standin {

bool WritePng(const char* path, int width, int height, const uint8_t* rgb) {
    return stbi_write_png(path, width, height, 3, rgb, width * 3) != 0;
}

} // namespace gw::standin
