#pragma once
// Pictures written as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// RGB rows from the top. Empty on success, else why the file was not written.
std::string WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace app
