#pragma once
// Screenshots: the scene drawn offscreen by SDL's software renderer onto a
// 1080 x 1920 RGBA surface, the same way in a window and headless (no video
// device is needed, SDL_VIDEODRIVER=dummy is enough).
#include <memory>
#include <string>
#include <vector>

#include "engine/pictures/Bitmap.h"
#include "engine/scene/GameObject.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Engine;
class Renderer;

// An offscreen target that keeps its textures between shots.
class Offscreen {
public:
    explicit Offscreen(int width = 1080, int height = 1920);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    // Draws the roots; false if the target could not be made.
    bool Draw(const std::vector<GameObject*>& roots);
    // The last drawing, as a bitmap or as a PNG file written as the saves are
    // (see WriteFileAtomically): a target that exists and is not a regular
    // file (a link, a device, a folder) is refused.
    Bitmap Pixels() const;
    bool SavePng(const std::string& path) const;
    Renderer* SceneRenderer() const { return scene_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> scene_;
};

// Draws the engine's current frame and saves it as a PNG; logs and returns
// false when it cannot. A size other than the canvas's shows the canvas
// scaled to fit it, as a window of that size would.
bool SaveScreenshot(const Engine& engine, const std::string& path, int width = 1080,
                    int height = 1920);
// The engine's current frame as pixels (tests).
Bitmap RenderScreenshot(const Engine& engine);

}  // namespace engine
