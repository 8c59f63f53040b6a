// CPU pixel buffers and their PNG form: screenshots and the renderer's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An RGBA8 picture, rows top to bottom, 4 bytes per pixel (R, G, B, A).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };
    // The pixel at column x, row y from the top; (x, y) must be inside.
    Rgba At(int x, int y) const;
};

// The PNG file bytes of `image`. Throws std::runtime_error when SDL_image cannot encode it.
std::string EncodePng(const PixelImage& image);
// Decodes PNG (or any format SDL_image reads) bytes. Throws std::runtime_error for data it cannot read.
PixelImage DecodeImage(std::string_view bytes);
// Writes `image` as a PNG file by atomic replace (no half-written file is left). Throws FileError or
// std::runtime_error.
void WritePng(const std::filesystem::path& file, const PixelImage& image);

}  // namespace Engine
