#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/pictures/PictureRecipes.h"
#include "engine/render/Composites.h"
#include "engine/render/Fonts.h"
#include "engine/render/PictureTextures.h"
#include "engine/render/SurfaceBlend.h"
#include "engine/render/SurfaceCopy.h"
#include "engine/render/SurfaceTriangles.h"
#include "engine/render/TextTextures.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Canvas units to pixels along each local axis of the transform.
Vec2 AxisScale(const Affine& world, float viewportScale) {
    return {std::hypot(world.a, world.b) * viewportScale,
            std::hypot(world.c, world.d) * viewportScale};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The smallest rectangle holding both (either may be empty).
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Copies a rectangle of the texture straight onto the software target, as
// SDL's software renderer would (SurfaceCopy); false when its pixels cannot
// be read there (SDL copies it then). SDL's queued drawing lands first.
bool CopyStraight(SDL_Renderer* target, SDL_Surface* surface, SDL_Texture* texture,
                  const SDL_Rect* clip, const SDL_Rect& src, const SDL_Rect& dst,
                  const CopyStyle& style) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (!surface || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || !CanCopyOnto(surface, format))
        return false;
    SDL_RenderFlush(target);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool copied = CopyOnto(
        surface, clip, {static_cast<const std::uint8_t*>(pixels), pitch, width, height, format},
        src, dst, style);
    SDL_UnlockTexture(texture);
    return copied;
}

// A shape's triangles straight onto a software target's pixels, as SDL would
// draw them; false where SDL must (the texture's pixels cannot be read, or
// the triangles are not of the kind drawn here).
bool BlitShape(SDL_Renderer* target, SDL_Surface* surface, SDL_Texture* texture,
               const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
               const SDL_Rect& clip) {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND)
        return false;
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout) return false;
    // SDL's queued drawing lands first.
    SDL_RenderFlush(target);
    void* pixels = nullptr;
    int pitch = 0;
    bool drawn = false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const Texels texels{static_cast<const std::uint8_t*>(pixels), pitch, width, height, layout};
        drawn =
            BlitTriangles(surface, clip, texels, vertices.data(), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()));
        SDL_UnlockTexture(texture);
    }
    SDL_FreeFormat(layout);
    return drawn;
}

// The button the engine's input holds down, if any.
GameObject* PressedObject(const Engine& engine) {
    const Input* input = Input::Find(engine);
    return input ? input->PressedObject() : nullptr;
}

}  // namespace

// One thing a draw puts on the target, with all that decides its pixels.
struct Renderer::Op {
    enum class Kind : std::uint8_t { Fill, Copy, Text, Geometry };
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;  // the texture's pixels
    SDL_Color color{255, 255, 255, 255};
    bool clipping = false;
    SDL_Rect clip{0, 0, 0, 0};
    // Copy: the pieces (up to 3 x 3 slices); Fill: the rectangle in pieces[0].
    int count = 0;
    std::array<Composites::Piece, 9> pieces{};
    // Text: where the piece lands, in pixels.
    SDL_FRect at{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The pixels it may touch, within its clip.
    SDL_Rect bounds{0, 0, 0, 0};
    // Copy: every texel it puts down is opaque, so it is stored, not blended
    // (the same pixels, far quicker in software).
    bool opaque = false;

    bool operator==(const Op& o) const {
        if (kind != o.kind || serial != o.serial || texture != o.texture || color.r != o.color.r ||
            color.g != o.color.g || color.b != o.color.b || color.a != o.color.a ||
            clipping != o.clipping || (clipping && !SameRect(clip, o.clip)) || count != o.count ||
            at.x != o.at.x || at.y != o.at.y || at.w != o.at.w || at.h != o.at.h ||
            vertices.size() != o.vertices.size() || indices != o.indices)
            return false;
        for (int i = 0; i < count; ++i) {
            const Composites::Piece &a = pieces[i], &b = o.pieces[i];
            if (a.srcX != b.srcX || a.srcY != b.srcY || a.srcW != b.srcW || a.srcH != b.srcH ||
                a.dstX != b.dstX || a.dstY != b.dstY || a.dstW != b.dstW || a.dstH != b.dstH)
                return false;
        }
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const SDL_Vertex &a = vertices[i], &b = o.vertices[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y ||
                a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y ||
                a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
                a.color.a != b.color.a)
                return false;
        }
        return true;
    }
    bool operator!=(const Op& o) const { return !(*this == o); }

    // Works out `bounds` from what it draws and its clip.
    void Bound() {
        SDL_Rect r{0, 0, 0, 0};
        if (kind == Kind::Fill || kind == Kind::Copy) {
            for (int i = 0; i < count; ++i)
                r = Union(r, {pieces[i].dstX, pieces[i].dstY, pieces[i].dstW, pieces[i].dstH});
        } else {
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            auto add = [&](float x, float y) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            };
            if (kind == Kind::Text) {
                add(at.x, at.y);
                add(at.x + at.w, at.y + at.h);
            }
            for (const SDL_Vertex& v : vertices)
                add(v.position.x, v.position.y);
            // A pixel of margin for the rounding of edges between pixels.
            if (maxX >= minX)
                r = {static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                     static_cast<int>(std::ceil(maxX - minX)) + 3,
                     static_cast<int>(std::ceil(maxY - minY)) + 3};
        }
        if (clipping && !SDL_IntersectRect(&r, &clip, &r)) r = {0, 0, 0, 0};
        bounds = r;
    }
};

// The target's pixels beneath a large translucent fill, the op `index` of the
// last list, over `rect`: while nothing beneath it changes, a draw that
// changes the fill (a tint fading over the whole screen) blends it from these
// instead of drawing everything beneath it again.
struct Renderer::Backdrop {
    std::size_t index = 0;
    SDL_Rect rect{0, 0, 0, 0};
    SDL_Surface* pixels = nullptr;
};

struct Renderer::Pass {
    Viewport viewport;
    std::unordered_set<const Image*> dimmed;
    const Image* pressed = nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    bool clipping = false;
    // The canvas on the target: nothing is drawn outside it (objects parked
    // off screen stay out of the bars).
    SDL_Rect canvas{0, 0, 0, 0};
    // An opaque image over the whole target, still to be reached: what comes
    // before it in drawing order is hidden, so it is not drawn.
    const Image* cover = nullptr;
    // An opaque image over the whole width of the target down to its bottom,
    // still to be reached: what comes before it is drawn only in the band
    // above it (the clip holds that band until it is reached).
    const Image* bandCover = nullptr;
    // Make the pictures and texts only; draw nothing.
    bool prepare = false;
    // Texts left for a later draw while preparing.
    int textsWaiting = 0;
    // What the draw puts down, in order.
    std::vector<Op>* ops = nullptr;
    // Within an object that clips its children and scrolls them (a list).
    bool scrolling = false;
    // Pictures scrolled just out of such a list's view, and the sizes they
    // would be drawn at: made after the drawing, within its budget.
    struct Ahead {
        PictureRef picture;
        float width, height;
    };
    std::vector<Ahead> ahead;

    // A new op under the clip in force.
    Op& Add(Op::Kind kind) {
        Op& op = ops->emplace_back();
        op.kind = kind;
        op.clipping = clipping;
        op.clip = clip;
        return op;
    }

    // Whether a local rectangle lands wholly outside what can be seen (the
    // clip, else the target) by more than `margin` pixels. Such an element is
    // not drawn, so a picture or text scrolled out of view is not made then.
    bool Unseen(const Rect& r, const Affine& world, float margin = 1) const {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                            Vec2{r.x + r.width, r.y + r.height}}) {
            Vec2 p = viewport.CanvasToPixel(world.Apply(corner));
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        float left = 0, top = 0, right = static_cast<float>(viewport.width),
              bottom = static_cast<float>(viewport.height);
        if (clipping) {
            left = static_cast<float>(clip.x);
            top = static_cast<float>(clip.y);
            right = static_cast<float>(clip.x + clip.w);
            bottom = static_cast<float>(clip.y + clip.h);
        }
        // A pixel of margin: edges are rounded to whole pixels when drawn.
        return maxX < left - margin || minX > right + margin || maxY < top - margin ||
               minY > bottom + margin;
    }
};

Renderer::Renderer(SDL_Renderer* target, Fonts* fonts)
    : target_(target),
      fonts_(fonts ? *fonts : Fonts::Shared()),
      pictures_(std::make_unique<PictureTextures>(target, fonts_)),
      texts_(std::make_unique<TextTextures>(target, fonts_)),
      backdrop_(std::make_unique<Backdrop>()) {
    if (Composites::WorthIt(target)) composites_ = std::make_unique<Composites>(target);
}

Renderer::~Renderer() {
    DropBackdrop();
}

void Renderer::DropBackdrop() const {
    if (backdrop_->pixels) SDL_FreeSurface(backdrop_->pixels);
    *backdrop_ = {};
}

bool Renderer::LargeTranslucentFill(const Op& op, int width, int height) {
    return op.kind == Op::Kind::Fill && op.color.a != 255 &&
           4L * op.bounds.w * op.bounds.h >= static_cast<long>(width) * height;
}

void Renderer::SetPictureBudget(double seconds) {
    pictures_->SetBudget(seconds);
}

std::size_t Renderer::CachedTextures() const {
    return pictures_->Count() + texts_->Count();
}

std::size_t Renderer::CachedBytes() const {
    const std::size_t kept = backdrop_->pixels ? static_cast<std::size_t>(backdrop_->pixels->h) *
                                                     backdrop_->pixels->pitch
                                               : 0;
    return pictures_->Bytes() + texts_->Bytes() + (composites_ ? composites_->Bytes() : 0) + kept;
}

void Renderer::Draw(const Engine& engine, const Viewport& viewport) const {
    DrawLayers({{engine.Roots(), viewport, true, PressedObject(engine)}}, false, false);
}

void Renderer::Draw(const Engine& engine, const Viewport& viewport, GameObject* over,
                    const Viewport& overViewport) const {
    const std::vector<GameObject*> overRoots{over};
    DrawLayers({{engine.Roots(), viewport, true, PressedObject(engine)},
                {overRoots, overViewport, false, nullptr}},
               false, false);
}

void Renderer::Draw(const std::vector<GameObject*>& roots, const Viewport& viewport) const {
    DrawLayers({{roots, viewport, true, nullptr}}, false, false);
}

void Renderer::DrawOver(const std::vector<GameObject*>& roots, const Viewport& viewport) const {
    DrawLayers({{roots, viewport, false, nullptr}}, false, true);
    // What the target shows is no longer the last list's drawing alone.
    invalid_ = true;
}

bool Renderer::Prepare(const Engine& engine, const Viewport& viewport, double budget) const {
    if (!target_) return true;
    const double drawBudget = pictures_->Budget();
    pictures_->SetBudget(budget);
    DrawLayers({{engine.Roots(), viewport, false, PressedObject(engine)}}, true, false);
    pictures_->SetBudget(drawBudget);
    return stats_.deferred == 0;
}

void Renderer::DrawLayers(const std::vector<Layer>& layers, bool prepare, bool whole) const {
    stats_ = {};
    if (!target_) return;
    // Another screen: the pixels kept beneath a tint go before its pictures
    // are made, not after (they would only be dropped once its list is out).
    if (!prepare && (layers.empty() || layers.front().roots != lastRoots_)) {
        DropBackdrop();
        lastRoots_ = layers.empty() ? std::vector<GameObject*>{} : layers.front().roots;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_, &width, &height);
    const long pixels = static_cast<long>(width) * height;
    // Pictures of two and a half screens full, composites of one.
    pictures_->SetByteBudget(cacheBudget_ ? cacheBudget_ * 3 / 4
                                          : PictureTextures::DefaultByteBudget(pixels));
    // The pixels kept beneath a tint count against the composites.
    const std::size_t keptBytes =
        backdrop_->pixels ? static_cast<std::size_t>(backdrop_->rect.w) * backdrop_->rect.h * 4 : 0;
    if (composites_) {
        const std::size_t budget =
            cacheBudget_ ? cacheBudget_ / 4 : std::max<std::size_t>(4u << 20, pixels * 4);
        composites_->SetBudget(budget > keptBytes ? budget - keptBytes : 0);
    }
    // Texts of half a screen full.
    texts_->SetByteBudget(std::max<std::size_t>(2u << 20, pixels * 2));
    pictures_->BeginDraw();
    std::vector<Op> ops;
    int textsWaiting = 0;
    for (const Layer& layer : layers) {
        const std::size_t start = ops.size();
        const Stats before = stats_;
        int waiting = Collect(layer, true, prepare, ops);
        if (waiting < 0) {
            // A cover was never reached (it cannot happen while the search and
            // the drawing agree); draw everything rather than leave the frame bare.
            ops.resize(start);
            stats_ = before;
            waiting = Collect(layer, false, prepare, ops);
        }
        textsWaiting += std::max(0, waiting);
    }
    if (prepare) {
        // Not a drawn frame: the caches' ages, the composites' "two draws
        // running" and the last list count only real draws.
        stats_.deferred = pictures_->Deferred() + textsWaiting;
        return;
    }
    stats_.deferred = pictures_->Deferred();

    SDL_Rect damage{0, 0, width, height};
    bool partial = false;
    std::size_t prefix = 0;
    if (!whole) {
        // What differs from the last list: the ops between their common start
        // and their common end, old and new. Pixels that none of them touches
        // are drawn by the same ops as before, so they stay as they are.
        const std::size_t common = std::min(ops.size(), last_.size());
        while (prefix < common && ops[prefix] == last_[prefix])
            ++prefix;
        std::size_t suffix = 0;
        while (suffix < common - prefix &&
               ops[ops.size() - 1 - suffix] == last_[last_.size() - 1 - suffix])
            ++suffix;
        const bool sameTarget = !invalid_ && width == lastWidth_ && height == lastHeight_;
        if (sameTarget && prefix == ops.size() && ops.size() == last_.size()) {
            // Nothing changed: the target still shows this very frame.
            last_ = std::move(ops);
            return;
        }
        if (retained_ && sameTarget) {
            SDL_Rect changed{0, 0, 0, 0};
            for (std::size_t k = prefix; k + suffix < ops.size(); ++k)
                changed = Union(changed, ops[k].bounds);
            for (std::size_t k = prefix; k + suffix < last_.size(); ++k)
                changed = Union(changed, last_[k].bounds);
            const SDL_Rect target{0, 0, width, height};
            if (!SDL_IntersectRect(&changed, &target, &damage)) {
                last_ = std::move(ops);
                return;
            }
            partial = true;
        }
    }
    // Beneath a large translucent fill that has changed alone (a tint
    // fading over the whole screen), the target is not drawn again: the fill
    // is blended from the pixels kept from beneath it the first time.
    const Backdrop& kept = *backdrop_;
    SDL_Rect inside;
    // What changed beneath it (a check mark fading in) is drawn again there
    // and kept with the rest.
    const std::size_t at = kept.index;
    const bool fromBackdrop =
        partial && kept.pixels && at < ops.size() && at < last_.size() &&
        LargeTranslucentFill(ops[at], width, height) && SameRect(ops[at].bounds, kept.rect) &&
        LargeTranslucentFill(last_[at], width, height) && SameRect(last_[at].bounds, kept.rect) &&
        SDL_IntersectRect(&damage, &kept.rect, &inside) && SameRect(inside, damage);
    SDL_Rect beneath{0, 0, 0, 0};
    if (fromBackdrop)
        for (std::size_t k = prefix; k < at; ++k)
            if (ops[k] != last_[k]) beneath = Union(beneath, Union(ops[k].bounds, last_[k].bounds));
    if (!fromBackdrop) DropBackdrop();
    Execute(ops, partial ? &damage : nullptr, fromBackdrop ? at : ops.size(), partial ? prefix : 0,
            beneath);
    stats_.drawn = true;
    stats_.drawnPixels = static_cast<long>(damage.w) * damage.h;
    texts_->EndFrame();
    if (composites_) composites_->EndFrame();
    if (!whole) {
        last_ = std::move(ops);
        lastWidth_ = width;
        lastHeight_ = height;
        invalid_ = false;
    }
}

int Renderer::Collect(const Layer& layer, bool skipHidden, bool prepare,
                      std::vector<Op>& ops) const {
    const Viewport& viewport = layer.viewport;
    SetMarkPixelsPerUnit(viewport.scale);
    Pass pass;
    pass.viewport = viewport;
    pass.prepare = prepare;
    pass.ops = &ops;
    const GameObject* pressed = layer.pressed;
    if (pressed && pressed->Shown())
        if (auto* button = pressed->GetComponent<Button>(); button && button->interactable)
            pass.pressed =
                button->targetGraphic ? button->targetGraphic : pressed->GetComponent<Image>();
    // A button that cannot be pressed dims its graphic, wherever that is.
    for (GameObject* root : layer.roots) {
        if (!root) continue;
        root->Visit(
            [&](GameObject& o) {
                const Button* button = nullptr;
                for (const auto& c : o.Components())
                    if (RoleOf(*c) == ComponentRole::Button) {
                        button = static_cast<const Button*>(c.get());
                        break;
                    }
                if (!button || button->interactable || !o.Shown()) return;
                const Image* target =
                    button->targetGraphic ? button->targetGraphic : o.GetComponent<Image>();
                if (target) pass.dimmed.insert(target);
            },
            false);
    }
    const Rect canvasPixels = viewport.CanvasPixels();
    pass.canvas.x = static_cast<int>(std::floor(canvasPixels.x));
    pass.canvas.y = static_cast<int>(std::floor(canvasPixels.y));
    pass.canvas.w =
        static_cast<int>(std::ceil(canvasPixels.x + canvasPixels.width)) - pass.canvas.x;
    pass.canvas.h =
        static_cast<int>(std::ceil(canvasPixels.y + canvasPixels.height)) - pass.canvas.y;
    pass.clip = pass.canvas;
    pass.clipping = true;
    Cover cover;
    for (GameObject* root : layer.roots)
        if (root && skipHidden) cover = cover.Then(FindCover(*root, Affine{}, pass));
    pass.cover = cover.whole;
    pass.bandCover = cover.below;
    if (pass.bandCover) pass.clip.h = cover.top - pass.canvas.y;
    if (layer.clear && !prepare) {
        // Opaque fills need no blending (much cheaper in software).
        const Rect& canvas = canvasPixels;
        // Bars only where the canvas leaves some of the target uncovered; a
        // cover hides the canvas only. (The bars ignore the clip.)
        if (canvas.x > 0 || canvas.y > 0 || canvas.x + canvas.width < viewport.width ||
            canvas.y + canvas.height < viewport.height) {
            Op& bars = pass.Add(Op::Kind::Fill);
            bars.clipping = false;
            bars.color = ToSdl(letterbox);
            bars.color.a = 255;
            bars.count = 1;
            bars.pieces[0] = {0, 0, 0, 0, 0, 0, viewport.width, viewport.height};
            bars.Bound();
        }
        if (!pass.cover) {
            Op& back = pass.Add(Op::Kind::Fill);
            back.color = ToSdl(background);
            back.color.a = 255;
            back.count = 1;
            const int left = static_cast<int>(std::lround(canvas.x));
            const int top = static_cast<int>(std::lround(canvas.y));
            back.pieces[0] = {0,
                              0,
                              0,
                              0,
                              left,
                              top,
                              static_cast<int>(std::lround(canvas.x + canvas.width)) - left,
                              static_cast<int>(std::lround(canvas.y + canvas.height)) - top};
            back.Bound();
        }
    }

    for (GameObject* root : layer.roots)
        if (root) DrawObject(*root, Affine{}, pass);
    // A cover not reached: the caller collects again without covers.
    if (pass.cover || pass.bandCover) return -1;
    // What the draw shows came first; the pictures just out of view take what
    // is left of its budget (past it, they wait, as a picture would).
    const int deferred = pictures_->Deferred();
    for (const Pass::Ahead& a : pass.ahead)
        pictures_->Get(a.picture, a.width, a.height);
    pictures_->KeepDeferred(deferred);
    return pass.textsWaiting;
}

void Renderer::KeepBackdrop(SDL_Surface* surface, std::size_t index, const SDL_Rect& rect) const {
    SDL_RenderFlush(target_);
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
    if (!copy) return;
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(copy);
        return;
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect area;
    if (SDL_IntersectRect(&rect, &whole, &area))
        for (int y = area.y; y < area.y + area.h; ++y)
            std::memcpy(
                static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch + area.x * 4,
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + area.x * 4,
                static_cast<std::size_t>(area.w) * 4);
    if (locked) SDL_UnlockSurface(surface);
    *backdrop_ = {index, rect, copy};
}

void Renderer::CropUnstretched(SDL_Rect& src, SDL_Rect& dst, const SDL_Rect& clip) {
    if (src.w == dst.w) {
        const int left = std::max(dst.x, clip.x);
        const int right = std::min(dst.x + dst.w, clip.x + clip.w);
        src.x += left - dst.x;
        dst.x = left;
        src.w = dst.w = std::max(0, right - left);
    }
    if (src.h == dst.h) {
        const int top = std::max(dst.y, clip.y);
        const int bottom = std::min(dst.y + dst.h, clip.y + clip.h);
        src.y += top - dst.y;
        dst.y = top;
        src.h = dst.h = std::max(0, bottom - top);
    }
}

SDL_Surface* Renderer::SoftwareSurface() const {
    // Only a software renderer drawing on the surface itself, unscaled.
    if (!composites_ || SDL_GetRenderTarget(target_)) return nullptr;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target_, &scaleX, &scaleY);
    SDL_Rect view;
    SDL_RenderGetViewport(target_, &view);
    if (scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0) return nullptr;
    if (surface_) return surface_;
    SDL_Window* window = SDL_RenderGetWindow(target_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool Renderer::ClipsExactly(const Op& op, bool composite) {
    switch (op.kind) {
        case Op::Kind::Fill:
            return true;
        case Op::Kind::Copy:
            for (int i = 0; i < op.count && !composite; ++i)
                if (op.pieces[i].srcW != op.pieces[i].dstW ||
                    op.pieces[i].srcH != op.pieces[i].dstH)
                    return false;
            return true;
        case Op::Kind::Text: {
            int w = 0, h = 0;
            return SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) == 0 &&
                   static_cast<int>(op.at.w) == w && static_cast<int>(op.at.h) == h;
        }
        case Op::Kind::Geometry:
            break;
    }
    return false;
}

bool Renderer::PlainCopy(const Op& op) {
    bool plain = op.color.r == 255 && op.color.g == 255 && op.color.b == 255 && op.color.a == 255;
    for (int i = 0; i < op.count; ++i) {
        const Composites::Piece& p = op.pieces[i];
        plain = plain && p.srcW == p.dstW && p.srcH == p.dstH;
    }
    return plain;
}

struct Renderer::Covered {
    bool hidden = false;
    bool cut = false;
    SDL_Rect rest{0, 0, 0, 0};
};

std::vector<Renderer::Covered> Renderer::Covering(const std::vector<Op>& ops,
                                                  const SDL_Rect* damage, std::size_t backdrop,
                                                  int width, int height) {
    std::vector<Covered> covered(ops.size());
    // The pixels beneath a tint take their own path.
    if (backdrop < ops.size()) return covered;
    // From the last op back, the rectangles later opaque ops store whole.
    std::vector<SDL_Rect> covers;
    for (std::size_t k = ops.size(); k-- > 0;) {
        const Op& op = ops[k];
        SDL_Rect area = op.bounds;
        if (area.w <= 0 || area.h <= 0 || (damage && !SDL_IntersectRect(&area, damage, &area)))
            continue;
        Covered& mine = covered[k];
        for (const SDL_Rect& c : covers) {
            const bool across = c.x <= area.x && c.x + c.w >= area.x + area.w;
            const bool down = c.y <= area.y && c.y + c.h >= area.y + area.h;
            if (across && down) {
                mine.hidden = true;
                break;
            }
            // A cover across a whole side cuts that side off.
            SDL_Rect rest = area;
            if (across && c.y <= area.y && c.y + c.h > area.y) {
                rest.y = c.y + c.h;
                rest.h = area.y + area.h - rest.y;
            } else if (across && c.y < area.y + area.h && c.y + c.h >= area.y + area.h) {
                rest.h = c.y - area.y;
            } else if (down && c.x <= area.x && c.x + c.w > area.x) {
                rest.x = c.x + c.w;
                rest.w = area.x + area.w - rest.x;
            } else if (down && c.x < area.x + area.w && c.x + c.w >= area.x + area.w) {
                rest.w = c.x - area.x;
            } else {
                continue;
            }
            area = rest;
            mine.cut = true;
            mine.rest = rest;
        }
        // The pixels beneath a large translucent fill may be kept for the
        // draws after this one, whatever covers them now.
        if (LargeTranslucentFill(op, width, height)) covers.clear();
        if (mine.hidden || op.count != 1) continue;
        const bool stores =
            op.kind == Op::Kind::Copy ? op.opaque : op.kind == Op::Kind::Fill && op.color.a == 255;
        const Composites::Piece& p = op.pieces[0];
        SDL_Rect r{p.dstX, p.dstY, p.dstW, p.dstH};
        if (!stores || (op.clipping && !SDL_IntersectRect(&r, &op.clip, &r)) ||
            (damage && !SDL_IntersectRect(&r, damage, &r)))
            continue;
        covers.push_back(r);
    }
    return covered;
}

void Renderer::Execute(const std::vector<Op>& ops, const SDL_Rect* damage, std::size_t backdrop,
                       std::size_t changed, const SDL_Rect& beneath) const {
    SDL_Surface* const surface = SoftwareSurface();
    SDL_Rect redrawn;
    if (backdrop < ops.size() && surface && damage &&
        SDL_IntersectRect(&beneath, &backdrop_->rect, &redrawn)) {
        // What changed beneath the fill, drawn again on the target and kept.
        Execute({ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(backdrop)}, &redrawn,
                backdrop, backdrop, {0, 0, 0, 0});
        SDL_RenderFlush(target_);
        SDL_Surface* copy = backdrop_->pixels;
        for (int y = redrawn.y; y < redrawn.y + redrawn.h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch + redrawn.x * 4,
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                            redrawn.x * 4,
                        static_cast<std::size_t>(redrawn.w) * 4);
    }
    const std::vector<Covered> covered =
        Covering(ops, damage, backdrop, surface ? surface->w : 0, surface ? surface->h : 0);
    SDL_Rect current{0, 0, 0, 0};
    bool currentClipping = false;
    bool first = true;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const Op& op = ops[k];
        if (k < backdrop && k < ops.size() && backdrop < ops.size()) {
            // Beneath the fill, already on the kept pixels.
            if (composites_ && op.kind == Op::Kind::Copy)
                composites_->Keep(op.serial, op.color.r, op.color.g, op.color.b, op.color.a,
                                  {op.pieces.begin(), op.pieces.begin() + op.count});
            continue;
        }
        if (k == backdrop && surface && damage) {
            SDL_RenderFlush(target_);
            if (BlendFill(surface, *damage, op.color.r, op.color.g, op.color.b, op.color.a,
                          backdrop_->pixels))
                continue;
        }
        if (k >= changed && !backdrop_->pixels && surface && surface->w > 0 &&
            LargeTranslucentFill(op, surface->w, surface->h)) {
            // Drawn again whole: keep what lies beneath it for the draws
            // that change the fill and little beneath it.
            SDL_Rect inside;
            if (!damage ||
                (SDL_IntersectRect(&op.bounds, damage, &inside) && SameRect(inside, op.bounds)))
                KeepBackdrop(surface, k, op.bounds);
        }
        if (damage && !SDL_HasIntersection(&op.bounds, damage)) {
            // Still shown, drawn before: its composite is in use.
            if (composites_ && op.kind == Op::Kind::Copy)
                composites_->Keep(op.serial, op.color.r, op.color.g, op.color.b, op.color.a,
                                  {op.pieces.begin(), op.pieces.begin() + op.count});
            continue;
        }
        // The op's clip, within the band drawn again.
        SDL_Rect clip = op.clip;
        bool clipping = op.clipping;
        if (damage) {
            if (clipping && !SDL_IntersectRect(&clip, damage, &clip)) continue;
            if (!clipping) clip = *damage;
            clipping = true;
        }
        // The composite of an image (asked for as a drawing asks, drawn or
        // not: which images have composites, which round a level or two
        // their own way, stays as it would be).
        SDL_Rect at{0, 0, 0, 0};
        SDL_Texture* const made =
            composites_ && op.kind == Op::Kind::Copy && !PlainCopy(op)
                ? composites_->Find(op.texture, op.serial, op.color.r, op.color.g, op.color.b,
                                    op.color.a, {op.pieces.begin(), op.pieces.begin() + op.count},
                                    at)
                : nullptr;
        if (covered[k].hidden) continue;
        // What a later opaque op covers along a whole side is cut off, where
        // a clip leaves every other pixel as it is (no stretch).
        if (covered[k].cut && ClipsExactly(op, made != nullptr)) {
            if (clipping && !SDL_IntersectRect(&clip, &covered[k].rest, &clip)) continue;
            if (!clipping) clip = covered[k].rest;
            clipping = true;
        }
        if (first || clipping != currentClipping || (clipping && !SameRect(clip, current))) {
            SDL_RenderSetClipRect(target_, clipping ? &clip : nullptr);
            current = clip;
            currentClipping = clipping;
            first = false;
        }
        const SDL_Color c = op.color;
        switch (op.kind) {
            case Op::Kind::Fill: {
                const Composites::Piece& p = op.pieces[0];
                SDL_Rect dst{p.dstX, p.dstY, p.dstW, p.dstH};
                // Opaque fills are plain stores; a translucent one is blended
                // straight onto a software target's pixels (SDL's own
                // blended fill unpacks every pixel).
                SDL_Rect area = dst;
                if (c.a == 255) {
                    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(target_, &dst);
                    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
                } else if (surface && (!clipping || SDL_IntersectRect(&dst, &clip, &area))) {
                    // SDL's queued drawing lands first.
                    SDL_RenderFlush(target_);
                    if (!BlendFill(surface, area, c.r, c.g, c.b, c.a)) {
                        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
                        SDL_RenderFillRect(target_, &dst);
                    }
                } else if (!surface) {
                    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(target_, &dst);
                }
                break;
            }
            case Op::Kind::Copy: {
                std::vector<Composites::Piece> pieces(op.pieces.begin(),
                                                      op.pieces.begin() + op.count);
                const SDL_Rect* within = clipping ? &clip : nullptr;
                if (made) {
                    // On a software target the copy goes straight onto its
                    // pixels, byte for byte as SDL's would.
                    if (!CopyStraight(target_, surface, made, within, {0, 0, at.w, at.h}, at, {}))
                        SDL_RenderCopy(target_, made, nullptr, &at);
                    break;
                }
                const bool store = op.opaque;
                const CopyStyle style{c.r, c.g, c.b, c.a, !store};
                bool tinted = false;
                for (const Composites::Piece& p : pieces) {
                    SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
                    SDL_Rect dst{p.dstX, p.dstY, p.dstW, p.dstH};
                    // SDL stretches a whole piece before clipping it: along
                    // an axis it does not stretch, only what the clip shows
                    // is handed over (a panel sliding in, mostly outside).
                    if (clipping) CropUnstretched(src, dst, clip);
                    if (dst.w <= 0 || dst.h <= 0 ||
                        CopyStraight(target_, surface, op.texture, within, src, dst, style))
                        continue;
                    if (!tinted) {
                        SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                        SDL_SetTextureAlphaMod(op.texture, c.a);
                        if (store) SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
                        tinted = true;
                    }
                    SDL_RenderCopy(target_, op.texture, &src, &dst);
                }
                if (tinted && store) SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
                break;
            }
            case Op::Kind::Text: {
                // SDL leaves out a text wholly off the target, and copies the
                // rest to the rectangle's whole pixels, cut towards zero.
                const SDL_FRect whole{0, 0, static_cast<float>(surface ? surface->w : 0),
                                      static_cast<float>(surface ? surface->h : 0)};
                const SDL_Rect dst{static_cast<int>(op.at.x), static_cast<int>(op.at.y),
                                   static_cast<int>(op.at.w), static_cast<int>(op.at.h)};
                int w = 0, h = 0;
                if (surface && SDL_HasIntersectionF(&op.at, &whole) && dst.w > 0 && dst.h > 0 &&
                    SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) == 0 &&
                    CopyStraight(target_, surface, op.texture, clipping ? &clip : nullptr,
                                 {0, 0, w, h}, dst, {c.r, c.g, c.b, c.a, true}))
                    break;
                SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(op.texture, c.a);
                SDL_RenderCopyF(target_, op.texture, nullptr, &op.at);
                break;
            }
            case Op::Kind::Geometry:
                if (surface && BlitShape(target_, surface, op.texture, op.vertices, op.indices,
                                         clipping ? clip : SDL_Rect{0, 0, surface->w, surface->h}))
                    break;
                SDL_RenderGeometry(target_, op.texture, op.vertices.data(),
                                   static_cast<int>(op.vertices.size()), op.indices.data(),
                                   static_cast<int>(op.indices.size()));
                break;
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
}

void Renderer::DrawObject(const GameObject& object, const Affine& parent, Pass& pass) const {
    if (!object.ActiveSelf() || object.Destroyed() || object.localScale.x == 0 ||
        object.localScale.y == 0)
        return;
    Affine world = parent * object.LocalTransform();
    // A transform gone bad (a tween divided by zero) hides the object rather
    // than handing SDL coordinates that are not numbers.
    for (float v : {world.a, world.b, world.c, world.d, world.tx, world.ty})
        if (!std::isfinite(v)) return;
    for (const auto& component : object.Components()) {
        const ComponentRole role = RoleOf(*component);
        if (pass.cover && pass.cover != component.get()) continue;
        pass.cover = nullptr;
        if (pass.bandCover == component.get()) {
            // Its ancestors do not clip (the search does not look inside
            // those that do), so the band is the only clip in force here.
            pass.bandCover = nullptr;
            pass.clip = pass.canvas;
        }
        if (role == ComponentRole::Image)
            DrawImage(static_cast<const Image&>(*component), object, world, pass);
        else if (role == ComponentRole::Label)
            DrawLabel(static_cast<const Label&>(*component), object, world, pass);
    }
    if (object.Children().empty()) return;
    if (!object.clipsChildren) {
        for (const auto& child : object.Children())
            DrawObject(*child, world, pass);
        return;
    }
    // The clip is the object's bounds on the target, within any outer clip.
    Rect local = object.LocalRect();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y},
                        Vec2{local.x, local.y + local.height},
                        Vec2{local.x + local.width, local.y + local.height}}) {
        Vec2 p = pass.viewport.CanvasToPixel(world.Apply(corner));
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    SDL_Rect clip{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    clip.w = static_cast<int>(std::ceil(maxX)) - clip.x;
    clip.h = static_cast<int>(std::ceil(maxY)) - clip.y;
    if (pass.clipping && !SDL_IntersectRect(&clip, &pass.clip, &clip)) return;
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_Rect outer = pass.clip;
    bool outerClipping = pass.clipping;
    const bool outerScrolling = pass.scrolling;
    pass.clip = clip;
    pass.clipping = true;
    pass.scrolling =
        std::any_of(object.Components().begin(), object.Components().end(),
                    [](const auto& c) { return RoleOf(*c) == ComponentRole::ScrollView; });
    for (const auto& child : object.Children())
        DrawObject(*child, world, pass);
    pass.clip = outer;
    pass.clipping = outerClipping;
    pass.scrolling = outerScrolling;
}

Renderer::Cover Renderer::Cover::Then(const Cover& later) const {
    if (later.whole) return later;
    if (later.below) return {whole, later.below, later.top};
    return *this;
}

Renderer::Cover Renderer::FindCover(const GameObject& object, const Affine& parent,
                                    const Pass& pass) const {
    // The same objects the drawing shows, outside any clipping.
    if (!object.ActiveSelf() || object.Destroyed() || object.localScale.x == 0 ||
        object.localScale.y == 0)
        return {};
    Affine world = parent * object.LocalTransform();
    for (float v : {world.a, world.b, world.c, world.d, world.tx, world.ty})
        if (!std::isfinite(v)) return {};
    Cover found;
    for (const auto& component : object.Components()) {
        if (RoleOf(*component) != ComponentRole::Image) continue;
        const auto& image = static_cast<const Image&>(*component);
        // A one-colour panel, or a picture every pixel of which is opaque.
        Rgba8 solid{255, 255, 255, 255};
        if (image.filled || pass.dimmed.count(&image) || ToSdl(image.color).a != 255 ||
            (image.picture &&
             (image.preserveAspect || !(pictures_->KnownSolid(image.picture, solid)
                                            ? solid.a == 255
                                            : pictures_->KnownOpaque(image.picture)))))
            continue;
        if (world.b != 0 || world.c != 0 || world.a <= 0 || world.d <= 0) continue;
        Rect r = object.LocalRect();
        Vec2 topLeft = pass.viewport.CanvasToPixel(world.Apply({r.x, r.y + r.height}));
        Vec2 bottomRight = pass.viewport.CanvasToPixel(world.Apply({r.x + r.width, r.y}));
        // Over the whole canvas, or its whole width from `top` down.
        const SDL_Rect& canvas = pass.canvas;
        const long top = std::lround(topLeft.y);
        if (std::lround(topLeft.x) > canvas.x || std::lround(bottomRight.x) < canvas.x + canvas.w ||
            std::lround(bottomRight.y) < canvas.y + canvas.h || top >= canvas.y + canvas.h)
            continue;
        if (top <= canvas.y)
            found = {&image, nullptr, 0};
        else
            found = found.Then({nullptr, &image, static_cast<int>(top)});
    }
    if (object.clipsChildren) return found;
    for (const auto& child : object.Children())
        found = found.Then(FindCover(*child, world, pass));
    return found;
}

void Renderer::DrawImage(const Image& image, const GameObject& object, const Affine& world,
                         Pass& pass) const {
    Rect r = object.LocalRect();
    if (!(r.width > 0 && r.height > 0)) return;
    Color color = image.color;
    if (pass.dimmed.count(&image))
        color = Times(color, kDisabledTint);
    else if (&image == pass.pressed)
        color = Times(color, kPressedTint);
    // An image still faded out is prepared all the same: it is about to fade in.
    if (color.a <= 0.002f && !(pass.prepare && image.picture)) return;
    const PictureRef& picture = image.picture;
    if (picture && image.preserveAspect && picture->width > 0 && picture->height > 0) {
        float aspect = static_cast<float>(picture->width) / picture->height;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    Vec2 axis = AxisScale(world, pass.viewport.scale);
    float wantWidth = r.width * axis.x, wantHeight = r.height * axis.y;
    if (picture && picture->border > 0 && !image.filled) {
        // A sliced picture shows its edges one texel to a canvas unit and
        // stretches its middle, so it is needed at the canvas's scale,
        // not at the size it is stretched to (a long bar would otherwise
        // be painted eight times over).
        const float edge = 2.0f * static_cast<float>(picture->border);
        wantWidth = picture->width * axis.x * std::min(1.0f, r.width / edge);
        wantHeight = picture->height * axis.y * std::min(1.0f, r.height / edge);
    }
    if (pass.Unseen(r, world)) {
        // Within a screen of a list's visible part: made ahead, so that the
        // frames of a drag do not stall on the pictures scrolling into view.
        if (picture && !pass.prepare && pass.scrolling &&
            !pass.Unseen(r, world, static_cast<float>(pass.viewport.height)))
            pass.ahead.push_back({picture, wantWidth, wantHeight});
        return;
    }
    PictureTextures::Found texture;
    if (picture) {
        texture = pictures_->Get(picture, wantWidth, wantHeight);
        if (!texture.texture || pass.prepare) return;
        // A picture of one colour is a tinted rectangle: filling it costs far
        // less than stretching and tinting its texture in software.
        if (texture.solid) {
            const Rgba8& p = texture.solidColor;
            color = Times(color, {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f});
            texture = {};
        }
    }
    // Texture v runs down the picture, local y runs up the canvas.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (image.filled) {
        float fill = image.FillAmount();
        if (fill <= 0) return;
        if (image.fillMethod == FillMethod::Horizontal) {
            r.width *= fill;
            u1 = fill;
        } else {
            r.height *= fill;
            v0 = 1 - fill;
        }
    }
    std::vector<float> xs = {r.x, r.x + r.width}, us = {u0, u1};
    std::vector<float> ys = {r.y, r.y + r.height}, vs = {v1, v0};
    if (picture && picture->border > 0 && !image.filled) {
        float bx = std::min<float>(picture->border, r.width / 2),
              by = std::min<float>(picture->border, r.height / 2);
        float bu = static_cast<float>(picture->border) / std::max(1, picture->width);
        float bv = static_cast<float>(picture->border) / std::max(1, picture->height);
        xs = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
        us = {0, bu, 1 - bu, 1};
        ys = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
        vs = {1, 1 - bv, bv, 0};
    }
    if (!texture.texture) {
        // A fill has no slices.
        xs = {xs.front(), xs.back()};
        us = {us.front(), us.back()};
        ys = {ys.front(), ys.back()};
        vs = {vs.front(), vs.back()};
    }
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    // Unrotated and unmirrored: plain copies of texture rectangles, which
    // software rendering does far faster than triangles.
    Op pieces;
    if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
        // An image of a whole number of pixels moves by whole pixels: its
        // corner is rounded and its far edge shifted with it, so one that
        // drifts (the ground) changes on the target once a pixel, not once
        // for each edge as their rounding errors cross half a pixel apart.
        // Other images keep their edges rounded each on its own.
        Vec2 shift{0, 0};
        if (xs.size() == 2 && ys.size() == 2) {
            const Vec2 corner = pass.viewport.CanvasToPixel(world.Apply({xs.front(), ys.back()}));
            const Vec2 far = pass.viewport.CanvasToPixel(world.Apply({xs.back(), ys.front()}));
            auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
            if (whole(far.x - corner.x)) shift.x = std::round(corner.x) - corner.x;
            if (whole(far.y - corner.y)) shift.y = std::round(corner.y) - corner.y;
        }
        for (std::size_t j = 0; j + 1 < ys.size(); ++j)
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                Vec2 topLeft = pass.viewport.CanvasToPixel(world.Apply({xs[i], ys[j + 1]}));
                Vec2 bottomRight = pass.viewport.CanvasToPixel(world.Apply({xs[i + 1], ys[j]}));
                // Edges on whole pixels, so the slices of a stretched picture
                // meet exactly: no gap and no doubled seam between them.
                int left = static_cast<int>(std::lround(topLeft.x + shift.x));
                int top = static_cast<int>(std::lround(topLeft.y + shift.y));
                int width = static_cast<int>(std::lround(bottomRight.x + shift.x)) - left;
                int height = static_cast<int>(std::lround(bottomRight.y + shift.y)) - top;
                if (width <= 0 || height <= 0) continue;
                if (!texture.texture) {
                    Op& fill = pass.Add(Op::Kind::Fill);
                    fill.color = c;
                    fill.count = 1;
                    fill.pieces[0] = {0, 0, 0, 0, left, top, width, height};
                    fill.Bound();
                    continue;
                }
                SDL_Rect src{static_cast<int>(std::lround(us[i] * texture.width)),
                             static_cast<int>(std::lround(vs[j + 1] * texture.height)), 0, 0};
                src.w = static_cast<int>(std::lround(us[i + 1] * texture.width)) - src.x;
                src.h = static_cast<int>(std::lround(vs[j] * texture.height)) - src.y;
                // A sliced middle with no texels of its own stretches the seam's texel.
                if (src.w <= 0) src = {std::clamp(src.x, 0, texture.width - 1), src.y, 1, src.h};
                if (src.h <= 0) src = {src.x, std::clamp(src.y, 0, texture.height - 1), src.w, 1};
                if (pieces.count == 0) {
                    pieces.kind = Op::Kind::Copy;
                    pieces.texture = texture.texture;
                    pieces.serial = texture.serial;
                    pieces.color = c;
                    pieces.opaque = c.a == 255 && pictures_->KnownOpaque(picture);
                    pieces.clipping = pass.clipping;
                    pieces.clip = pass.clip;
                }
                pieces.pieces[static_cast<std::size_t>(pieces.count++)] = {
                    src.x, src.y, src.w, src.h, left, top, width, height};
            }
        if (pieces.count > 0) {
            pieces.Bound();
            pass.ops->push_back(std::move(pieces));
        }
        ++stats_.images;
        return;
    }
    Op& shape = pass.Add(Op::Kind::Geometry);
    shape.texture = texture.texture;
    shape.serial = texture.serial;
    shape.color = c;
    int columns = static_cast<int>(xs.size());
    for (std::size_t j = 0; j < ys.size(); ++j)
        for (std::size_t i = 0; i < xs.size(); ++i) {
            Vec2 p = pass.viewport.CanvasToPixel(world.Apply({xs[i], ys[j]}));
            shape.vertices.push_back({{p.x, p.y}, c, {us[i], vs[j]}});
        }
    for (int j = 0; j + 1 < static_cast<int>(ys.size()); ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            int a = j * columns + i, b = a + 1, d = a + columns, e = d + 1;
            shape.indices.insert(shape.indices.end(), {a, b, e, a, e, d});
        }
    shape.Bound();
    ++stats_.images;
}

void Renderer::DrawLabel(const Label& label, const GameObject& object, const Affine& world,
                         Pass& pass) const {
    if (label.text.empty() || label.fontSize <= 0) return;
    if (label.color.a <= 0.002f && !pass.prepare) return;
    Rect r = object.LocalRect();
    if (!(r.width > 0 && r.height > 0)) return;
    // Texts are wrapped and shrunk into their rectangle, so one out of view
    // shows nothing.
    if (pass.Unseen(r, world)) return;
    // Text is laid out at the object's scale rounded up to a quarter octave,
    // so a label that pulses does not lay itself out again every frame, and
    // text is only ever drawn at its size or a little smaller, never
    // enlarged (which blurs it).
    float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    float step =
        worldScale > 0 ? std::exp2(std::ceil(4 * std::log2(worldScale) - 0.01f) / 4) : 1.0f;
    step = std::clamp(step, 0.125f, 8.0f);
    float s = pass.viewport.scale * step;
    TextRequest request;
    request.text = label.text;
    request.bold = label.bold;
    request.wrap = label.wrap;
    request.align = label.align;
    request.pixelSize =
        static_cast<int>(std::lround(std::clamp(label.fontSize * s, 1.0f, 1024.0f)));
    request.boxWidth = static_cast<int>(std::lround(r.width * s));
    request.boxHeight = static_cast<int>(std::lround(r.height * s));
    if (pass.prepare) {
        if (texts_->Has(request)) return;
        if (!pictures_->Spend([&] { texts_->Get(request); })) ++pass.textsWaiting;
        return;
    }
    const TextBlock& block = texts_->Get(request);
    if (block.pieces.empty()) return;

    // Unrotated and drawn at the size it was laid out for: pixel-exact.
    bool exact = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0 &&
                 std::fabs(world.a * pass.viewport.scale - s) < 1e-3f &&
                 std::fabs(world.d * pass.viewport.scale - s) < 1e-3f;
    SDL_Color ink = ToSdl(label.color);
    SDL_Color emojiInk = ToSdl({1, 1, 1, label.color.a});
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (const TextPiece& piece : block.pieces) {
        float x0 = r.x + piece.x / s, x1 = x0 + piece.w / s;
        float yTop = r.y + r.height - piece.y / s, yBottom = yTop - piece.h / s;
        Vec2 tl = pass.viewport.CanvasToPixel(world.Apply({x0, yTop}));
        Vec2 tr = pass.viewport.CanvasToPixel(world.Apply({x1, yTop}));
        Vec2 br = pass.viewport.CanvasToPixel(world.Apply({x1, yBottom}));
        Vec2 bl = pass.viewport.CanvasToPixel(world.Apply({x0, yBottom}));
        if (exact && !piece.emoji) {
            float x = std::round(tl.x), y = std::round(tl.y);
            tl = {x, y};
            tr = {x + piece.w, y};
            br = {x + piece.w, y + piece.h};
            bl = {x, y + piece.h};
        }
        SDL_Color c = piece.emoji ? emojiInk : ink;
        if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
            Op& text = pass.Add(Op::Kind::Text);
            text.texture = piece.texture;
            text.serial = piece.serial;
            text.color = c;
            text.at = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
            text.Bound();
            continue;
        }
        Op& shape = pass.Add(Op::Kind::Geometry);
        shape.texture = piece.texture;
        shape.serial = piece.serial;
        shape.color = c;
        shape.vertices = {{{tl.x, tl.y}, c, {0, 0}},
                          {{tr.x, tr.y}, c, {1, 0}},
                          {{br.x, br.y}, c, {1, 1}},
                          {{bl.x, bl.y}, c, {0, 1}}};
        shape.indices.assign(quad, quad + 6);
        shape.Bound();
    }
    ++stats_.labels;
}

}  // namespace engine
