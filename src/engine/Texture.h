#pragma once
// A picture the renderer can draw: either a PNG file (pixels load on first draw and go to the GPU;
// the size is known without decoding) or an editable surface kept in memory (glyph atlas pages).
// Textures are bound to the current renderer; when RenderSystem makes a new renderer they upload
// again on their next use. The GPU copy belongs to the renderer and is freed with it.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace mc {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A file texture; nullptr (with the reason in `error`) when the file is not a readable picture.
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error = nullptr);
    // An editable ARGB texture, cleared to transparent.
    static std::shared_ptr<Texture> CreateBlank(int width, int height);
    // A texture made from a copy of the given surface (tests, generated art).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Path() const { return path_; }

    // Editable textures: their pixels; call MarkDirty after changing a region.
    SDL_Surface* Surface() { return surface_; }
    void MarkDirty(int x, int y, int w, int h);

    // The SDL texture for the renderer of this generation; nullptr when the pixels cannot load
    // (logged once).
    SDL_Texture* Bind(SDL_Renderer* renderer, uint64_t generation);

private:
    Texture() = default;
    std::string path_;
    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;  // kept for editable textures
    SDL_Texture* texture_ = nullptr;
    uint64_t generation_ = 0;
    bool editable_ = false;
    bool broken_ = false;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // dirty region, empty when x1 <= x0
};

}  // namespace mc
