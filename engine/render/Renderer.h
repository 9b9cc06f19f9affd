#pragma once
// Draws a scene onto an SDL renderer of any size: the roots in order (the
// screen, then the long-lived objects on top), each object before its
// children, mapped from the 1080 x 1920 canvas through a viewport. Only shown
// objects are drawn (active, not destroyed, no zero scale on the way down).
// Images: picture, colour and opacity, rotation and scale, partial fill,
// kept proportions, sliced edges for pictures that have them; the target
// graphic of a button that is not interactable is dimmed, and that of the
// button held down (drawn from an engine) darkened. Labels: Lato, semibold
// and black (DejaVu Sans where Lato is missing or lacks a letter; see Fonts),
// with Noto's colour emoji, nine alignments, wrapped and shrunk to fit. An
// object that clips its children shows them only inside its bounds.
//
// Drawing never changes the scene; the renderer keeps its own caches of
// textures, which is all that a draw changes.
//
// A draw first lists what it would put on the target (copies, fills, texts,
// each with its clip), then compares the list with the last draw's. On a
// target that keeps its pixels between draws (an offscreen surface, a
// window drawn in software) only the band where the lists differ is drawn
// again, and nothing at all when they are the same; on one that does not (a
// GPU's swapped buffers) a changed list is drawn whole and an unchanged one
// not at all, so that the window need not present it.
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;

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
    // Draws the engine's roots and, over them, other roots on a viewport of
    // their own (a window's banner strip below the canvas), as one frame.
    void Draw(const Engine& engine, const Viewport& viewport, GameObject* over,
              const Viewport& overViewport) const;
    // Draws the roots over what the target already shows (no clearing), all
    // of them, whatever the last draw was.
    void DrawOver(const std::vector<GameObject*>& roots, const Viewport& viewport) const;

    // Whether the target keeps its pixels from one draw to the next, so that
    // a draw may redraw only what changed (off by default).
    void SetRetainedTarget(bool retained) { retained_ = retained; }
    // The surface a software target draws on (an offscreen target's; a
    // window's is found on its own), so that translucent fills are blended
    // straight onto its pixels. Not owned.
    void SetTargetSurface(SDL_Surface* surface) { surface_ = surface; }
    // The next draw draws the whole frame (the window's pixels were lost).
    void Invalidate() const { invalid_ = true; }
    // The most bytes the picture textures and the composites may keep (0,
    // the default, for a budget worked out from the target's size).
    void SetCacheBudget(std::size_t bytes) { cacheBudget_ = bytes; }
    std::size_t CachedBytes() const;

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

    // Cuts a copy's source and destination to the clip along each axis on
    // which it is not stretched: SDL stretches a whole piece before it clips
    // it, and the same texels land on the same pixels either way.
    static void CropUnstretched(SDL_Rect& src, SDL_Rect& dst, const SDL_Rect& clip);

    // What the last draw drew, for tests and benchmarks.
    struct Stats {
        int images = 0;
        int labels = 0;
        // Pictures (and, when preparing, texts) left for a later draw by the
        // picture budget.
        int deferred = 0;
        // Whether anything was put on the target, and how many of its pixels
        // were drawn again.
        bool drawn = false;
        long drawnPixels = 0;
    };
    Stats LastStats() const { return stats_; }
    std::size_t CachedTextures() const;

private:
    struct Pass;
    struct Op;
    struct Layer {
        std::vector<GameObject*> roots;
        Viewport viewport;
        bool clear = true;
        const GameObject* pressed = nullptr;
    };
    // Lists the layers' drawing, then draws what differs from the last list
    // (everything when `whole`); `prepare` makes the pictures and draws nothing.
    void DrawLayers(const std::vector<Layer>& layers, bool prepare, bool whole) const;
    // `skipHidden` leaves out what an opaque image over the whole target
    // hides. Returns the texts left waiting while preparing, or -1 when a
    // cover was never reached.
    int Collect(const Layer& layer, bool skipHidden, bool prepare, std::vector<Op>& ops) const;
    // Draws the ops within the damage (all of the target without one). The
    // op at `backdrop` is blended from the kept pixels beneath it, and those
    // before it are drawn only within `beneath`, what changed there (and
    // kept); `changed` is the first op that differs from the last draw's.
    void Execute(const std::vector<Op>& ops, const SDL_Rect* damage, std::size_t backdrop,
                 std::size_t changed, const SDL_Rect& beneath) const;
    // What later opaque ops (fills, and copies of pictures every texel of
    // which is opaque: both store their pixels) cover of each op within the
    // damage: all of it (drawing it would change no pixel that shows), or
    // whole sides, leaving `rest`.
    struct Covered;
    static std::vector<Covered> Covering(const std::vector<Op>& ops, const SDL_Rect* damage,
                                         std::size_t backdrop, int width, int height);
    // Whether a clip cut to part of an op leaves its pixels there as they
    // are: a fill, an unstretched copy (or one from a composite), a text at
    // its size.
    static bool ClipsExactly(const Op& op, bool composite);
    // A copy of the texture's pieces as they are: untinted, unstretched.
    static bool PlainCopy(const Op& op);
    // A translucent fill over a quarter of the target or more.
    static bool LargeTranslucentFill(const Op& op, int width, int height);
    void KeepBackdrop(SDL_Surface* surface, std::size_t index, const SDL_Rect& rect) const;
    void DropBackdrop() const;
    // The pixels of a software target, when they may be written directly.
    SDL_Surface* SoftwareSurface() const;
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
    SDL_Surface* surface_ = nullptr;
    Fonts& fonts_;
    // Caches only: a draw fills them, the scene never sees them.
    mutable std::unique_ptr<PictureTextures> pictures_;
    mutable std::unique_ptr<TextTextures> texts_;
    // Software rendering only: images that hold still, drawn once.
    mutable std::unique_ptr<Composites> composites_;
    mutable Stats stats_;
    // The last draw's list, and what it was drawn on.
    mutable std::vector<Op> last_;
    mutable int lastWidth_ = 0, lastHeight_ = 0;
    mutable std::vector<GameObject*> lastRoots_;
    // The target's pixels beneath a large translucent fill (see Execute).
    struct Backdrop;
    std::unique_ptr<Backdrop> backdrop_;
    mutable bool invalid_ = true;
    bool retained_ = false;
    std::size_t cacheBudget_ = 0;
};

}  // namespace engine
