/*
 * Writes a bitmap as an 8-bit RGBA PNG. Write checks the input and owns the open file, while
 * Encode drives libpng and frees its structures on each way out.
 */
#include "engine/platform/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace brickfall {
namespace {

// unique_ptr skips its deleter for null, so a failed fopen never gets here.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool Encode(std::FILE* file, const Bitmap& bitmap) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Accepts a null png too, so this covers either creation failing.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so that a jump back does not skip its construction or its destructor.
    std::vector<png_bytep> rows(bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        // libpng's row type is not const, but writing only reads the pixels.
        rows[y] =
            const_cast<png_bytep>(bitmap.data() + static_cast<std::size_t>(y) * bitmap.width() * 4);
    }
    // libpng reports failures by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, bitmap.width(), bitmap.height(), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& path, const Bitmap& bitmap, std::string& error) {
    if (bitmap.empty()) {
        error = "no pixels to write to '" + path.string() + "'";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot open '" + path.string() + "' for writing";
        return false;
    }
    // The last bytes may still sit in the stdio buffer, so a full disk can first show in the
    // flush.
    if (!Encode(file.get(), bitmap) || std::fflush(file.get()) != 0) {
        error = "cannot write the picture to '" + path.string() + "'";
        return false;
    }
    return true;
}

}  // namespace brickfall
