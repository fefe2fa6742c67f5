// Gripwise stand-in game: PNG files from RGB pixels (stb_image_write).
#pragma once

#include <cstdint>

namespace gw::standin {

bool WritePng(const char* path, int width, int height, const uint8_t* rgb);

} // namespace gw::standin
