// Picture files: screenshots from the script driver and the tests, and the sheets drawn at
// higher resolutions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Writes width x height ARGB pixels (top row first) as an RGB PNG, or RGBA with alpha (not
// premultiplied). False on failure.
bool SavePng(const char* path, const uint32_t* argb, int width, int height, bool alpha = false);

// Reads a PNG file of any kind into ARGB pixels (not premultiplied), top row first. False,
// after a line on stderr, when it cannot be read or claims more than 8192 x 8192 pixels.
bool LoadPng(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height);

}  // namespace plat
