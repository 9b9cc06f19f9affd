#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBitmaps.h"
#include "engine/scene/Engine.h"
#include "engine/services/AtomicFile.h"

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
    scene_->SetTargetSurface(surface_);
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

namespace {

// An SDL stream that appends what is written to a string, so that the PNG is
// made in memory and written to its file like the saves are.
SDL_RWops* StringStream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The PNG writer only asks where it is, at the end.
        auto* bytes = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(bytes->size())
                                                              : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::string*>(self->hidden.unknown.data1);
        bytes->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool Offscreen::SavePng(const std::string& path) const {
    if (!surface_) return false;
    std::string png;
    SDL_RWops* stream = StringStream(png);
    if (!stream || IMG_SavePNG_RW(surface_, stream, 1) != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    // A fresh temporary file beside the target, renamed over it: never
    // through a link, never over anything but a regular file.
    std::string error;
    if (!WriteFileAtomically(path, png, error, ExistingTarget::OnlyARegularFile)) {
        Log::Error("Screenshot: cannot write " + path + ": " + error);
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
