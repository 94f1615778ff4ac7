/*
 * Converts between ARGB pixel buffers (one 32-bit word per pixel, alpha in the top byte, top row
 * first) and PNG, WebP and JPEG files. PNG writing is done by hand: rows become unfiltered RGB or
 * RGBA bytes, deflated in one zlib call and wrapped in IHDR, IDAT and IEND chunks, while PNG
 * reading uses libpng's simplified API. WebP goes through libwebp's lossless encoder into memory
 * and its decoder straight into the result vector. JPEG reading uses libjpeg with an error handler
 * that jumps back so a damaged file ends in a false return. LoadPicture and ReadPictureSize choose
 * JPEG or PNG by the file's extension alone.
 */
#include "platform/video/image_file.h"

#include <cctype>
#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace plat {
namespace {

// Appends v as four bytes, most significant first, the byte order PNG uses for lengths, sizes and
// CRCs; e.g. 640 gives 00 00 02 80.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back((unsigned char)(v >> s));
}

// One chunk is a 4-byte length of the data alone, the 4-byte type, the data, then a CRC.
void PutChunk(FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk;
    PutU32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence starting 4 bytes in.
    const uLong crc = crc32(0L, chunk.data() + 4, uInt(chunk.size() - 4));
    PutU32(chunk, uint32_t(crc));
    std::fwrite(chunk.data(), 1, chunk.size(), f);
}

}  // namespace

bool SavePng(const char* path, const uint32_t* argb, int width, int height, bool alpha) {
    std::vector<unsigned char> raw;
    // Each row is one filter byte plus 3 or 4 bytes per pixel; e.g. 640 x 480 RGB needs 480 *
    // (1920 + 1) = 922080 bytes.
    raw.reserve(size_t(height) * (size_t(width) * (alpha ? 4 : 3) + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * width + x];
            // PNG stores red, green, blue, then alpha, so the shifts take bits 16-23, 8-15 and
            // 0-7, and the top byte goes last.
            raw.push_back((unsigned char)(p >> 16));
            raw.push_back((unsigned char)(p >> 8));
            raw.push_back((unsigned char)p);
            if (alpha) raw.push_back((unsigned char)(p >> 24));
        }
    }
    // compressBound is the largest size compress can produce, so the buffer always suffices;
    // compress then overwrites packedSize with the real length, which the resize trims to.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())) != Z_OK) return false;
    packed.resize(packedSize);

    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(kSignature, 1, 8, f);
    std::vector<unsigned char> header;
    PutU32(header, uint32_t(width));
    PutU32(header, uint32_t(height));
    // After width and height: bit depth 8, colour type 6 or 2, then compression, filter and
    // interlace methods, all 0.
    header.insert(header.end(), {8, (unsigned char)(alpha ? 6 : 2), 0, 0, 0});  // 8-bit RGB or RGBA
    PutChunk(f, "IHDR", header);
    // The whole image goes in a single IDAT chunk.
    PutChunk(f, "IDAT", packed);
    PutChunk(f, "IEND", {});
    // fclose flushes the buffered writes, so its result decides success.
    return std::fclose(f) == 0;
}

bool LoadPng(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, filling width, height and format; on failure image.message holds
    // libpng's reason.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        std::fprintf(stderr, "pomelane: cannot read picture %s: %s\n", path.c_str(), image.message);
        return false;
    }
    // Checked before allocating, so the pixel vector never exceeds 8192 * 8192 words (256 MiB).
    if (image.width < 1 || image.height < 1 || image.width > 8192 || image.height > 8192) {
        std::fprintf(stderr, "pomelane: picture %s claims an impossible size\n", path.c_str());
        png_image_free(&image);
        return false;
    }
    // BGRA bytes are ARGB words on a little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> px(size_t(image.width) * image.height);
    // A row stride of 0 lets libpng work out packed rows from width and format, and it converts
    // whatever the file holds into 8-bit BGRA.
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        std::fprintf(stderr, "pomelane: cannot decode picture %s: %s\n", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    *width = int(image.width);
    *height = int(image.height);
    *argb = std::move(px);
    return true;
}

bool SaveWebp(const char* path, const uint32_t* argb, int width, int height, bool alpha, int effort) {
    WebPConfig config;
    WebPPicture pic;
    // Each set-up step can fail; effort picks the lossless preset's speed against size, and
    // nothing is allocated before these succeed.
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort) || !WebPPictureInit(&pic)) return false;
    // ARGB storage lets the pixels be copied word for word instead of converted to YUV.
    pic.use_argb = 1;
    pic.width = width;
    pic.height = height;
    if (!WebPPictureAlloc(&pic)) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * width + x];
            // Rows are addressed by argb_stride, which may be wider than width; without alpha the
            // top byte is forced to 0xFF.
            pic.argb[size_t(y) * pic.argb_stride + x] = alpha ? p : p | 0xFF000000u;
        }
    WebPMemoryWriter packed;
    WebPMemoryWriterInit(&packed);
    // Output collects in a growable memory buffer, so no file is written when encoding fails.
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &packed;
    bool ok = WebPEncode(&config, &pic) != 0;
    WebPPictureFree(&pic);
    if (ok) {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(packed.mem), std::streamsize(packed.size));
        // A failed write shows up in the stream state that flush returns.
        ok = bool(f.flush());
    }
    WebPMemoryWriterClear(&packed);
    return ok;
}

bool LoadWebp(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    std::ifstream f(path, std::ios::binary);
    // Reads the whole file; when opening failed the vector is empty and the is_open test below
    // catches it.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (!f.is_open() || !WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) {
        std::fprintf(stderr, "pomelane: cannot read picture %s\n", path.c_str());
        return false;
    }
    if (w > 8192 || h > 8192) {
        std::fprintf(stderr, "pomelane: picture %s claims an impossible size\n", path.c_str());
        return false;
    }
    // BGRA bytes are ARGB words on a little-endian machine.
    std::vector<uint32_t> px(size_t(w) * h);
    // The buffer size and a stride of w * 4 bytes tell the decoder exactly how much room each row
    // and the whole picture have.
    if (!WebPDecodeBGRAInto(bytes.data(), bytes.size(), reinterpret_cast<uint8_t*>(px.data()), px.size() * 4, w * 4)) {
        std::fprintf(stderr, "pomelane: cannot decode picture %s\n", path.c_str());
        return false;
    }
    *width = w;
    *height = h;
    *argb = std::move(px);
    return true;
}

namespace {

// libjpeg reports a damaged file by calling error_exit, which must not return.
struct JpegErrors {
    // mgr comes first, so the err pointer libjpeg hands back can be cast to the whole JpegErrors.
    jpeg_error_mgr mgr;
    jmp_buf back;
    // Filled before the jump, while libjpeg's state still holds the error.
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's error_exit: formats the message, then jumps to the setjmp in ReadJpeg instead
// of returning.
void JpegFail(j_common_ptr info) {
    JpegErrors* e = reinterpret_cast<JpegErrors*>(info->err);
    e->mgr.format_message(info, e->message);
    longjmp(e->back, 1);
}

// Drops warnings and trace messages so nothing reaches stderr.
void JpegQuiet(j_common_ptr, int) {}

// Reads the header, and the pixels too when ARGB is given.
bool ReadJpeg(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "pomelane: cannot read picture %s\n", path.c_str());
        return false;
    }
    jpeg_decompress_struct info;
    JpegErrors errors;
    // The error manager is installed before jpeg_create_decompress, which can already report
    // errors.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegQuiet;
    std::vector<uint32_t> px;
    std::vector<unsigned char> row;
    // setjmp returns 0 when first called and 1 when JpegFail jumps back from any later libjpeg
    // call; that path tears down the decompressor and closes the file.
    if (setjmp(errors.back)) {
        std::fprintf(stderr, "pomelane: cannot decode picture %s: %s\n", path.c_str(), errors.message);
        jpeg_destroy_decompress(&info);
        std::fclose(f);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    // TRUE makes a file without an image an error, which arrives through JpegFail.
    jpeg_read_header(&info, TRUE);
    *width = int(info.image_width);
    *height = int(info.image_height);
    // With null argb only the header is read; the size limit applies only when pixels are wanted.
    if (argb) {
        if (info.image_width < 1 || info.image_height < 1 || info.image_width > 8192 || info.image_height > 8192) {
            std::fprintf(stderr, "pomelane: picture %s claims an impossible size\n", path.c_str());
            jpeg_destroy_decompress(&info);
            std::fclose(f);
            return false;
        }
        // Asks for three bytes per pixel in red, green, blue order, which the row buffer is sized
        // for.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        px.resize(size_t(info.output_width) * info.output_height);
        row.resize(size_t(info.output_width) * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[1] = {row.data()};
            // Taken before the read, which advances output_scanline.
            const size_t y = info.output_scanline;
            jpeg_read_scanlines(&info, rows, 1);
            // Packs the three bytes under an opaque alpha of 0xFF.
            for (size_t x = 0; x < info.output_width; ++x)
                px[y * info.output_width + x] = 0xFF000000u | uint32_t(row[3 * x]) << 16 |
                                               uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]);
        }
        jpeg_finish_decompress(&info);
        *argb = std::move(px);
    }
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return true;
}

// Compares the lowercased text from the last dot on, so "A.JPG" and "b.jpeg" match; a name without
// a dot is not JPEG.
bool IsJpegName(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

bool LoadJpeg(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    return ReadJpeg(path, argb, width, height);
}

// JPEG goes through ReadJpeg with no pixel buffer; any other name is opened as PNG and only its
// header read, with no size limit.
bool ReadPictureSize(const std::string& path, int* width, int* height) {
    if (IsJpegName(path)) return ReadJpeg(path, nullptr, width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    *width = int(image.width);
    *height = int(image.height);
    // Releases what begin_read opened.
    png_image_free(&image);
    return true;
}

// Every name not ending in .jpg or .jpeg is read as PNG.
bool LoadPicture(const std::string& path, std::vector<uint32_t>* argb, int* width, int* height) {
    return IsJpegName(path) ? LoadJpeg(path, argb, width, height) : LoadPng(path, argb, width, height);
}

}  // namespace plat
