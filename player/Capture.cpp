/*
 * Encodes a Frame as PNG, JPEG or BMP and picks names for the files. The writers take their rows
 * from RgbLine, build the picture in memory and pass it to WriteWhole, whose result they return.
 * libpng and libjpeg report a failure by a long jump back into the writer, which then sets the
 * problem text and returns false before a file is touched.
 */
#include "Capture.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "Files.h"

namespace kapplay {
namespace {

// Pictures are encoded in memory and then written whole: a full disk leaves
// no empty or cut file under the capture's name.
using Bytes = std::vector<uint8_t>;

// libpng hands over its output in pieces; the io pointer is the Bytes that WritePng registered
// with png_set_write_fn.
void PngAppend(png_structp png, png_bytep data, png_size_t size) {
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}
// Memory needs no flushing, but with a null function libpng would fall back to its default, which
// takes the io pointer for a FILE.
void PngFlush(png_structp) {}

// Pixels are packed as 0xRRGGBB and rows lie without gaps, so 0x123456 becomes the bytes 12 34 56.
// The caller keeps y below the frame's height.
std::vector<uint8_t> RgbLine(const Frame& frame, int y) {
    std::vector<uint8_t> line(static_cast<size_t>(frame.width) * 3);
    for (int x = 0; x < frame.width; ++x) {
        const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + x];
        line[x * 3] = static_cast<uint8_t>(p >> 16);
        line[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        line[x * 3 + 2] = static_cast<uint8_t>(p);
    }
    return line;
}

// manager has to stay the first member: libjpeg knows only its address, and JpegFail casts that
// back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace

bool WritePng(const std::string& path, const Frame& frame, int level, std::string& problem) {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed create calls, and testing it first keeps png_jmpbuf off a
    // null png. Later libpng errors come back here.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        problem = "cannot encode " + path;
        return false;
    }
    png_set_write_fn(png, &bytes, PngAppend, PngFlush);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) png_write_row(png, RgbLine(frame, y).data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return WriteWhole(path, bytes.data(), bytes.size(), problem);
}

bool WriteJpeg(const std::string& path, const Frame& frame, int quality, std::string& problem) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    // Set after jpeg_std_error, which fills in the whole manager; its own error_exit would end the
    // process.
    error.manager.error_exit = JpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        problem = "cannot encode " + path;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(frame.width);
    info.image_height = static_cast<JDIMENSION>(frame.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before, and the quality after, as the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < frame.height; ++y) {
        std::vector<uint8_t> line = RgbLine(frame, y);
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Only finishing writes out the last bytes and settles buffer and size for WriteWhole.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool written = WriteWhole(path, buffer, size, problem);
    std::free(buffer);
    return written;
}

bool WriteBmp(const std::string& path, const Frame& frame, std::string& problem) {
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of colour and a
    // stride of 16.
    const uint32_t stride = (static_cast<uint32_t>(frame.width) * 3 + 3) & ~3u;
    const uint32_t size = 54 + stride * static_cast<uint32_t>(frame.height);
    uint8_t header[54] = {'B', 'M'};
    // Stores the low bytes of value in little-endian order whatever the machine's own: 54 in four
    // bytes becomes 36 00 00 00 in hex.
    const auto put = [&header](int at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(frame.width), 4);
    put(22, static_cast<uint32_t>(frame.height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, stride * static_cast<uint32_t>(frame.height), 4);
    Bytes bytes(header, header + sizeof header);
    // The loop below overwrites only the first width * 3 bytes, so the padding stays zero in every
    // row.
    std::vector<uint8_t> line(stride, 0);
    // A positive height in the header means that the bottom row comes first; each pixel is stored
    // blue, green, red.
    for (int y = frame.height - 1; y >= 0; --y) {
        const std::vector<uint8_t> rgb = RgbLine(frame, y);
        for (int x = 0; x < frame.width; ++x) {
            line[x * 3] = rgb[x * 3 + 2];
            line[x * 3 + 1] = rgb[x * 3 + 1];
            line[x * 3 + 2] = rgb[x * 3];
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return WriteWhole(path, bytes.data(), bytes.size(), problem);
}

std::string CaptureName(const std::string& folder, const std::string& content, const std::string& extension) {
    const std::string stem = std::filesystem::path(content).stem().string();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = folder + "/" + stem + "-" + stamp + "." + extension;
    std::error_code ignored;
    // When exists fails it returns false, which ends the search with the current path instead of
    // looping on.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = folder + "/" + stem + "-" + stamp + "-" + std::to_string(n) + "." + extension;
    return path;
}

}  // namespace kapplay
