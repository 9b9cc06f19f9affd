#pragma once
// Draws a scene onto an SDL renderer of any size: the roots in order (the
// screen, then the long-lived objects on top), each object before its
// children, mapped from the 1080 x 1920 canvas through a viewport. Only shown
// objects are drawn (active, not destroyed, no zero scale on the way down).
// Images: picture, colour and opacity, rotation and scale, partial fill,
// kept proportions, sliced edges for pictures that have them; the target
// graphic of a button that is not interactable is dimmed, and that of the
// button held down (drawn from an engine) darkened. Labels: Lato (DejaVu
// Sans where Lato is missing or lacks a letter; see Fonts) with colour emoji,
// nine alignments, wrapped and shrunk to fit. An
// object that clips its children shows them only inside its bounds.
//
// Drawing never changes the scene; the renderer keeps its own caches of
// textures, which is all that a draw changes.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class Engine;
class Composites;
class Fonts;
class Image;
class Label;
class PictureTextures;
class TextTextures;

class Renderer {
public:
    // The dimming of a button's graphic while it is not interactable.
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // The darkening of a button's graphic while the pointer holds it down.
    static constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};

    // The target is not owned and must outlive the renderer.
    explicit Renderer(SDL_Renderer* target, Fonts* fonts = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target (bars and canvas), then draws the roots.
    void Draw(const std::vector<GameObject*>& roots, const Viewport& viewport) const;
    // The engine's roots, with the button its input holds shown pressed.
    void Draw(const Engine& engine, const Viewport& viewport) const;
    // Draws the roots over what the target already shows (no clearing).
    void DrawOver(const std::vector<GameObject*>& roots, const Viewport& viewport) const;

    // Makes, within the budget, the pictures and texts that drawing the
    // engine's roots would show (and those of images still faded out),
    // drawing nothing; true once none is left to make. A window calls it on
    // the frames after a screen change, while the last frame stays on the
    // screen, so that the new screen's first drawing finds its pictures made.
    // `budget` is in seconds, 0 for no limit; the draws' own budget is kept.
    bool Prepare(const Engine& engine, const Viewport& viewport, double budget) const;

    // The bars' colour around the canvas, and the canvas's own behind all.
    Color letterbox = {0.02f, 0.03f, 0.05f, 1};
    Color background = {0.07f, 0.16f, 0.12f, 1};

    // The time a draw may spend making new pictures (seconds; 0, the default,
    // for no limit, as screenshots need). A window sets one so that a screen
    // change never stalls a frame: pictures past it show on later frames.
    void SetPictureBudget(double seconds);
    // A window's budget: what a 60 Hz frame leaves after the frame's logic
    // and the rest of its drawing.
    static constexpr double kWindowPictureBudget = 0.008;

    // What the last draw drew, for tests and benchmarks.
    struct Stats {
        int images = 0;
        int labels = 0;
        // Pictures (and, when preparing, texts) left for a later draw by the
        // picture budget.
        int deferred = 0;
    };
    Stats LastStats() const { return stats_; }
    std::size_t CachedTextures() const;

private:
    struct Pass;
    // `pressed` is drawn darker; `skipHidden` leaves out what an opaque image
    // over the whole target hides; `prepare` makes what would be drawn and
    // draws nothing.
    void DrawRoots(const std::vector<GameObject*>& roots, const Viewport& viewport, bool clear,
                   const GameObject* pressed = nullptr, bool skipHidden = true,
                   bool prepare = false) const;
    void DrawObject(const GameObject& object, const Affine& parent, Pass& pass) const;
    // Opaque images (one colour, or a picture known to be opaque) that hide
    // what is drawn before them: the last one over the whole target, and the
    // last one after it over the whole width from `top` (pixels) down.
    struct Cover {
        const Image* whole = nullptr;
        const Image* below = nullptr;
        int top = 0;
        // This cover with a later one in drawing order over it.
        Cover Then(const Cover& later) const;
    };
    Cover FindCover(const GameObject& object, const Affine& parent, const Pass& pass) const;
    void DrawImage(const Image& image, const GameObject& object, const Affine& world,
                   Pass& pass) const;
    void DrawLabel(const Label& label, const GameObject& object, const Affine& world,
                   Pass& pass) const;

    SDL_Renderer* target_;
    Fonts& fonts_;
    // Caches only: a draw fills them, the scene never sees them.
    mutable std::unique_ptr<PictureTextures> pictures_;
    mutable std::unique_ptr<TextTextures> texts_;
    // Software rendering only: images that hold still, drawn once.
    mutable std::unique_ptr<Composites> composites_;
    mutable Stats stats_;
};

}  // namespace engine
