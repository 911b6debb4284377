/*
 * Checks that the pixels match the size, encodes them as PNG in memory and then writes the bytes
 * out.
 */
#include "app/png_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <stb/stb_image_write.h>

namespace app {

std::string WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    // The product is taken in size_t because a large picture could overflow int; 2 by 2 needs
    // exactly 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return "the picture is empty";
    // Encoded in memory first, so that a file that cannot be written says why.
    std::string png;
    auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<size_t>(size)); };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) return "the PNG encoder failed";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return std::strerror(errno);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes, so a full disk can still fail here.
    file.close();
    if (!file) return "writing failed (" + std::string(std::strerror(errno)) + ")";
    return {};
}

}  // namespace app
