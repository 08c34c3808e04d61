/*
 * Writes a frame to disk as PNG, JPEG or BMP and makes up file names for captures. Each writer
 * opens the file first, then converts the picture row by row through RgbLine. The PNG and JPEG
 * libraries report errors by a long jump back into the writer, while the BMP is laid out by hand
 * and checks each write.
 */
#include "Capture.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace kapplay {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::string& path, std::string& problem) {
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) problem = "cannot write " + path;
    return file;
}

// Rows follow each other with no gap. Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to
// 7, so 0x00FF8040 becomes FF 80 40; the top byte is dropped.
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

// The manager has to stay the first member, because JpegFail turns a pointer to it back into a
// pointer to the whole.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

}  // namespace

bool WritePng(const std::string& path, const Frame& frame, int level, std::string& problem) {
    File file = Open(path, problem);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A failed creation and a later libpng error, which jumps back here with a nonzero value,
    // share this cleanup. The null test comes first since there is no jump buffer without png.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        problem = "cannot encode " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) png_write_row(png, RgbLine(frame, y).data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteJpeg(const std::string& path, const Frame& frame, int quality, std::string& problem) {
    File file = Open(path, problem);
    if (!file) return false;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    // The jump target must be set before jpeg_create_compress, which can already fail; the zeroed
    // info lets the destroy call cope with that.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        problem = "cannot encode " + path;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(frame.width);
    info.image_height = static_cast<JDIMENSION>(frame.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and the quality after,
    // as the defaults would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < frame.height; ++y) {
        std::vector<uint8_t> line = RgbLine(frame, y);
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool WriteBmp(const std::string& path, const Frame& frame, std::string& problem) {
    File file = Open(path, problem);
    if (!file) return false;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
    const uint32_t stride = (static_cast<uint32_t>(frame.width) * 3 + 3) & ~3u;
    const uint32_t size = 54 + stride * static_cast<uint32_t>(frame.height);
    uint8_t header[54] = {'B', 'M'};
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
    bool ok = std::fwrite(header, sizeof header, 1, file.get()) == 1;
    std::vector<uint8_t> line(stride, 0);
    // A positive height in the header means the bottom row comes first.
    for (int y = frame.height - 1; y >= 0 && ok; --y) {
        const std::vector<uint8_t> rgb = RgbLine(frame, y);
        // The format stores blue, green, red. The padding past them keeps its initial zeros.
        for (int x = 0; x < frame.width; ++x) {
            line[x * 3] = rgb[x * 3 + 2];
            line[x * 3 + 1] = rgb[x * 3 + 1];
            line[x * 3 + 2] = rgb[x * 3];
        }
        ok = std::fwrite(line.data(), line.size(), 1, file.get()) == 1;
    }
    if (!ok) problem = "cannot write " + path;
    return ok;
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
    // The stamp counts whole seconds, so a second capture within the same one gets -2, the next
    // -3. An error in the check reads as not existing and ends the search.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = folder + "/" + stem + "-" + stamp + "-" + std::to_string(n) + "." + extension;
    return path;
}

}  // namespace kapplay
