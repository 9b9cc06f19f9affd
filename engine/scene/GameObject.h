#pragma once
// A scene object: a node of the screen tree with a UI rectangle and
// components. Positions follow the usual UI-rectangle model: anchors and pivot
// are fractions of the parent's rectangle, anchoredPosition is the pivot's
// offset from the anchor reference point, sizeDelta is the size beyond the
// anchors' span. Units are layout units of the 1080 x 1920 canvas, y up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;
    // False when the transform is singular (a zero scale).
    bool Invert(Affine& out) const;
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    // The UI rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float rotation = 0;  // degrees about the axis out of the screen, counter-clockwise
    // Descendants are drawn and hit only inside this object's rectangle.
    bool clipsChildren = false;

    // Activity.
    bool ActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool ActiveInHierarchy() const;
    // Active in the hierarchy, and neither it nor an ancestor has a horizontal
    // or vertical scale of 0.
    bool Shown() const;
    bool Destroyed() const { return destroyed_; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t i) const;
    GameObject* AddChild(std::string childName);
    // Moves this object under another parent (kept last among its siblings).
    void SetParent(GameObject* newParent);
    // Moves this object after its siblings (drawn on top of them).
    void SetAsLastSibling();
    // The object itself, then its descendants depth first.
    template <class F>
    void Visit(F&& f, bool includeInactive = true);
    GameObject* FindDescendant(const std::string& childName);
    GameObject* FindWithTag(const std::string& wantedTag);
    std::vector<GameObject*> FindAllWithTag(const std::string& wantedTag);
    GameObject* Root();

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // The object's and its descendants' components in hierarchy order; only
    // those on active objects unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Geometry.
    Vec2 ParentSize() const;
    Vec2 Size() const;  // the rectangle's width and height
    // The local rectangle around the pivot.
    Rect LocalRect() const;
    // The pivot's position in the parent's local space.
    Vec2 LocalPosition() const;
    Affine LocalTransform() const;
    Affine WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // The axis-aligned bounds of the rectangle on the canvas.
    Rect WorldBounds() const;
    // Sets the size of the rectangle keeping its anchors.
    void SetSize(Vec2 size);

    // A token that dies with the object, for weak references.
    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    friend class Engine;
    void MarkDestroyed();

    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<void> life_;
};

// A reference to an object that reads as null once the object is destroyed.
template <class T = GameObject>
class Weak {
public:
    Weak() = default;
    Weak(T* p) { Reset(p); }
    void Reset(T* p) {
        ptr_ = p;
        token_ = p ? ObjectOf(p).LifeToken() : std::weak_ptr<void>();
    }
    T* Get() const {
        return (ptr_ && !token_.expired() && !ObjectOf(ptr_).Destroyed()) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    static GameObject& ObjectOf(T* p) {
        if constexpr (std::is_same_v<T, GameObject>)
            return *p;
        else
            return p->gameObject();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

template <class F>
void GameObject::Visit(F&& f, bool includeInactive) {
    if (!includeInactive && !active_) return;
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->Visit(f, includeInactive);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->owner_ = this;
    components_.push_back(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    // An inactive object hides its whole subtree from the query.
    if (!includeInactive && !ActiveInHierarchy()) return out;
    Visit(
        [&](GameObject& o) {
            for (auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
