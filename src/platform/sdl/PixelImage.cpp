// PNG encoding and decoding through SDL_image.
#include "platform/sdl/PixelImage.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Files.h"

namespace Engine {
namespace {

// Turns pixel buffers into PNG bytes and image bytes back into tightly packed RGBA, using SDL
// surfaces as the step between. EncodePng wraps the caller's pixels without copying and lets
// SDL_image write through a custom stream whose callbacks append to a local string; DecodeImage
// loads, converts to RGBA and copies the rows out. Surfaces are held by SurfacePtr, so a throw
// part way still frees them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only SDL_RWops appending to a std::string, so PNGs are built in memory and written atomically.
Sint64 StringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 StringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Encoders only ask where they are; moving is not supported.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return StringSize(rw);
    // Returns -1 and sets SDL's error text, so a real move is reported as failed.
    return SDL_SetError("seek not supported");
}
size_t StringRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t StringWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not the number of bytes.
    return count;
}
int StringClose(SDL_RWops* rw) {
    // Frees only the stream object; the string belongs to EncodePng and outlives it.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

PixelImage::Rgba PixelImage::At(int x, int y) const {
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The bounds check covers
    // the byte index alone: an x beyond the width can land in the next row, so callers must keep x
    // in range.
    const uint8_t* p = &rgba.at((static_cast<size_t>(y) * width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

std::string EncodePng(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw std::runtime_error("cannot encode an empty or inconsistent picture as PNG");
    // The surface borrows the image's memory, so the image must stay unchanged until encoding
    // ends. The const_cast is there because SDL takes a non-const pointer; saving only reads.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot wrap pixels: ") + SDL_GetError());
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) throw std::runtime_error("out of memory for PNG encoding");
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->read = StringRead;
    rw->write = StringWrite;
    rw->close = StringClose;
    // The final 1 hands the stream to SDL_image, which closes it through StringClose.
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0)
        throw std::runtime_error(std::string("cannot encode PNG: ") + IMG_GetError());
    return bytes;
}

PixelImage DecodeImage(std::string_view bytes) {
    // SDL refuses a size of 0, so empty input throws just below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw std::runtime_error(std::string("cannot read image bytes: ") + SDL_GetError());
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) throw std::runtime_error(std::string("cannot decode image: ") + IMG_GetError());
    // Palette, greyscale and RGB pictures all become R, G, B, A bytes here, which lets the copy
    // below assume 4 bytes per pixel.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("cannot convert image: ") + SDL_GetError());
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface's pitch may be larger than width * 4, while PixelImage
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

void WritePng(const std::filesystem::path& file, const PixelImage& image) {
    // Encoding finishes before WriteAtomic is called, so a picture that cannot be encoded leaves
    // an existing file untouched.
    Files::WriteAtomic(file, EncodePng(image));
}

}  // namespace Engine
