#pragma once
// A picture of the commands written as a PNG file, replaced whole (Storage::ReplaceFile), so a
// full disk or a write cut short is an error, never a short file.
#include <cstdint>
#include <string>
#include <vector>

// `pixels` are RGBA rows, top first, `width` × `height`.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
              std::string& error);
