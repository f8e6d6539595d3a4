/*
 * Encodes the pixels to a PNG in memory, then hands the finished bytes to storage, so an encoding
 * that fails leaves the target file untouched.
 */
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "PngFile.h"

#include <span>

#include "platform/storage/Storage.h"

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
              std::string& error) {
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), width * 4, width, height, 4, &size);
    if (!png) {
        error = "the picture could not be encoded";
        return false;
    }
    const bool written =
        Storage::ReplaceFile(path, std::span(png, static_cast<size_t>(size)), error);
    // The encoder allocated this buffer, so it is freed here whether or not the write succeeded.
    STBIW_FREE(png);
    return written;
}
