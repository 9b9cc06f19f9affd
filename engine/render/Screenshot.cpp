#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/scene/Engine.h"

namespace engine {

Offscreen::Offscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("Screenshot: cannot make a surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Screenshot: cannot make a software renderer: ") + SDL_GetError());
        return;
    }
    scene_ = std::make_unique<Renderer>(renderer_);
    // The surface keeps its pixels: a draw redraws only what changed.
    scene_->SetRetainedTarget(true);
}

Offscreen::~Offscreen() {
    // Textures belong to the renderer: drop them before it goes.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Offscreen::Draw(const std::vector<GameObject*>& roots) {
    if (!renderer_) return false;
    scene_->Draw(roots, Viewport::Fit(surface_->w, surface_->h));
    SDL_RenderPresent(renderer_);
    return true;
}

Bitmap Offscreen::Pixels() const {
    Bitmap out;
    if (surface_) SurfaceToBitmap(surface_, out);
    return out;
}

bool Offscreen::SavePng(const std::string& path) const {
    if (!surface_) return false;
    std::string temporary = path + ".tmp";
    if (IMG_SavePNG(surface_, temporary.c_str()) != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Error("Screenshot: cannot write " + path + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool SaveScreenshot(const Engine& engine, const std::string& path, int width, int height) {
    Offscreen offscreen(width, height);
    return offscreen.Draw(engine.Roots()) && offscreen.SavePng(path);
}

Bitmap RenderScreenshot(const Engine& engine) {
    Offscreen offscreen;
    if (!offscreen.Draw(engine.Roots())) return {};
    return offscreen.Pixels();
}

}  // namespace engine
