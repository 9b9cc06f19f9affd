/*
 * Keeps the scene tree and works out where each object lies. Parents own their children through
 * unique_ptr, while parent_ is a plain pointer back. Placement is computed on demand from the
 * anchors, pivot, sizeDelta, anchoredPosition, rotation and scale: Size feeds LocalRect, which
 * feeds LocalPosition, then LocalTransform, and WorldTransform multiplies these up to the root.
 * Nothing is cached, so a changed field shows in the next query.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The result applies o first, then this. Scaling by 2 with tx 10, times a shift of 5, gives tx 2 *
// 5 + 10 = 20.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Returns false and leaves out untouched when the matrix is flat, as with a zero scale. Scale 2
// with tx 10 inverts to scale 0.5 with tx -5. The result must go to another object, since a to d
// are still read while out is written.
bool Affine::Invert(Affine& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), life_(std::make_shared<int>(0)) {}

GameObject::~GameObject() {
    // Components may refer to children while they go; drop them first.
    components_.clear();
    children_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Stricter than ActiveInHierarchy: a destroyed object, or a zero scale on either axis, hides the
// whole subtree.
bool GameObject::Shown() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_ || o->localScale.x == 0 || o->localScale.y == 0)
            return false;
    return true;
}

GameObject* GameObject::Child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
}

// The parent owns the child; the returned pointer survives later additions because the list holds
// pointers, not objects.
GameObject* GameObject::AddChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

// Roots can't be moved, as their owner is outside the tree. Anchors and offsets stay as they are,
// so the object may shift in the world if the parents differ. The new parent must not be this
// object or one of its descendants, or ownership would form a cycle.
void GameObject::SetParent(GameObject* newParent) {
    if (!parent_ || newParent == parent_ || !newParent) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end() || it + 1 == siblings.end()) return;
    // Moves this one to the end and keeps the others in order: A B C D with B chosen becomes A C D
    // B.
    std::rotate(it, it + 1, siblings.end());
}

// The first match in visiting order wins, and the object itself is left out; FindWithTag may
// return it.
GameObject* GameObject::FindDescendant(const std::string& childName) {
    GameObject* found = nullptr;
    Visit([&](GameObject& o) {
        if (!found && &o != this && o.name == childName) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& wantedTag) {
    GameObject* found = nullptr;
    Visit([&](GameObject& o) {
        if (!found && o.tag == wantedTag) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindAllWithTag(const std::string& wantedTag) {
    std::vector<GameObject*> out;
    Visit([&](GameObject& o) {
        if (o.tag == wantedTag) out.push_back(&o);
    });
    return out;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Vec2 GameObject::ParentSize() const {
    return parent_ ? parent_->Size() : Vec2{0, 0};
}

// Anchors 0 to 1 stretch with the parent: 1080 wide with sizeDelta -40 gives 1040. Equal anchors
// leave sizeDelta as the size.
Vec2 GameObject::Size() const {
    Vec2 p = ParentSize();
    return {(anchorMax.x - anchorMin.x) * p.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * p.y + sizeDelta.y};
}

// The origin is the pivot: 200 x 100 with a centred pivot starts at (-100, -50).
Rect GameObject::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Where the pivot lies in the parent's space; between spread anchors, the pivot also picks the
// reference point. In a centred parent 1080 wide, anchors at 0 and an offset of 100 give -540 +
// 100 = -440.
Vec2 GameObject::LocalPosition() const {
    if (!parent_) return anchoredPosition;
    Rect pr = parent_->LocalRect();
    Vec2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * anchor.x + anchoredPosition.x,
            pr.y + pr.height * anchor.y + anchoredPosition.y};
}

// Scales, then turns counter-clockwise with y up, then moves: at 90 degrees, (1, 0) turns to (0,
// 1).
Affine GameObject::LocalTransform() const {
    Vec2 p = LocalPosition();
    float rad = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, p.x, p.y};
}

Affine GameObject::WorldTransform() const {
    Affine local = LocalTransform();
    return parent_ ? parent_->WorldTransform() * local : local;
}

Vec2 GameObject::WorldPosition() const {
    return WorldTransform().Apply({0, 0});
}

void GameObject::SetWorldPosition(Vec2 world) {
    Vec2 local = world;
    if (parent_) {
        Affine inv;
        // Under a parent scaled to zero no local point can be found, so the object stays put.
        if (!parent_->WorldTransform().Invert(inv)) return;
        local = inv.Apply(world);
    }
    Vec2 now = LocalPosition();
    // LocalPosition is anchoredPosition plus an offset that doesn't depend on it, so adding the
    // difference lands exactly. From -440 to 0, an offset of 100 becomes 540.
    anchoredPosition = anchoredPosition + (local - now);
}

Rect GameObject::WorldBounds() const {
    Affine t = WorldTransform();
    Rect r = LocalRect();
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme.
    Vec2 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.width, r.y}),
                       t.Apply({r.x, r.y + r.height}), t.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Solves Size for sizeDelta: 1000 wide in a 1080 parent with anchors 0 to 1 stores -80. Stretched
// sizes still follow later changes of the parent.
void GameObject::SetSize(Vec2 size) {
    Vec2 p = ParentSize();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.x,
                 size.y - (anchorMax.y - anchorMin.y) * p.y};
}

// Only raises the flag; the memory is released when the owner drops the object.
void GameObject::MarkDestroyed() {
    Visit([](GameObject& o) { o.destroyed_ = true; });
}

}  // namespace engine
