// Picture files: screenshots from the script driver and the tests (PNG), and the sheets drawn
// at higher resolutions and each language's words (lossless WebP, far smaller than PNG).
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

// Reads a JPEG file into opaque ARGB pixels, top row first. False, after a line on stderr,
// when it cannot be read or claims more than 8192 x 8192 pixels.
bool LoadJpeg(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height);
// A PNG or a JPEG (by its name), read as above.
bool LoadPicture(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height);
// The size a PNG or JPEG file's header gives, without reading its pixels.
bool ReadPictureSize(const std::string& path, int* width, int* height);

// Writes width x height ARGB pixels (top row first) as a lossless WebP file, effort 0 (fast)
// to 9 (smallest). Without alpha every pixel is opaque; with it, a pixel of alpha 0 keeps
// only its alpha (the encoder picks whatever colour packs best there). False on failure.
bool SaveWebp(const char* path, const uint32_t* argb, int width, int height, bool alpha, int effort);

// Reads a WebP file into ARGB pixels (not premultiplied), top row first. False, after a line
// on stderr, when it cannot be read or decoded.
bool LoadWebp(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height);

}  // namespace plat
