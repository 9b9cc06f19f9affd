#pragma once
// How a behaviour shows its fields to the script driver: each behaviour lists
// its fields once, by the names the game's design gives them, in Fields().
//
//     void Fields(engine::FieldList& f) override {
//         f("txtPuntos", txtPuntos);
//         f("contador", contador);   // statics too
//     }
//
// A field reads as a JSON value (numbers, booleans, strings, records with a
// to_json), as a scene object (pointers to objects or components), or as a
// list of either. A component with a RecordJson() member reads as that record.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/pictures/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct FieldValue {
    enum class Kind { Json, Object, ObjectList };
    Kind kind = Kind::Json;
    nlohmann::json json;
    std::vector<GameObject*> objects;  // Object: one entry (null for none); ObjectList: each
};

std::string ColorToHex(const Color& c);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
GameObject* ObjectOfField(T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>)
        return p;
    else
        return &static_cast<const Component*>(p)->gameObject();
}

template <class T>
constexpr bool IsSceneRef = std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>;

template <class T>
FieldValue ToFieldValue(const T& v);

template <class T>
nlohmann::json ToJson(const T& v) {
    if constexpr (std::is_same_v<T, Color>)
        return ColorToHex(v);
    else if constexpr (std::is_same_v<T, Vec2>)
        return nlohmann::json::array({v.x, v.y});
    else if constexpr (std::is_same_v<T, Vec3>)
        return nlohmann::json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<T, PictureRef>)
        return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
    else
        return nlohmann::json(v);
}

template <class T>
FieldValue ToFieldValue(const T& v) {
    FieldValue out;
    if constexpr (std::is_pointer_v<T> && requires { v->RecordJson(); }) {
        // A component that is a plain record (the player) reads as its fields.
        out.json = v ? v->RecordJson() : nlohmann::json(nullptr);
    } else if constexpr (std::is_pointer_v<T> &&
                         IsSceneRef<std::remove_cv_t<std::remove_pointer_t<T>>>) {
        out.kind = FieldValue::Kind::Object;
        out.objects.push_back(ObjectOfField(v));
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if constexpr (std::is_pointer_v<E> &&
                      IsSceneRef<std::remove_cv_t<std::remove_pointer_t<E>>>) {
            out.kind = FieldValue::Kind::ObjectList;
            for (auto* e : v)
                out.objects.push_back(ObjectOfField(e));
        } else {
            out.json = nlohmann::json::array();
            for (const auto& e : v)
                out.json.push_back(ToJson(e));
        }
    } else if constexpr (requires {
                             v.get();
                             typename T::element_type;
                         } &&
                         !std::is_same_v<T, PictureRef>) {
        // A shared list or record: null when absent.
        if (v)
            out = ToFieldValue(*v);
        else
            out.json = nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
        // A pointer to a record or list: null when absent.
        if (v)
            out = ToFieldValue(*v);
        else
            out.json = nullptr;
    } else if constexpr (requires {
                             v.has_value();
                             *v;
                         }) {
        if (v)
            out = ToFieldValue(*v);
        else
            out.json = nullptr;
    } else {
        out.json = ToJson(v);
    }
    return out;
}

class FieldList {
public:
    using Getter = std::function<FieldValue()>;

    template <class T>
    void operator()(const std::string& name, T& field) {
        entries_[name] = [&field] { return ToFieldValue(field); };
    }
    // A value computed on demand (a property rather than a stored field).
    void Computed(const std::string& name, Getter getter) { entries_[name] = std::move(getter); }
    // A scene object found on demand (a registered instance, a weak reference).
    void Object(const std::string& name, std::function<GameObject*()> find) {
        entries_[name] = [find = std::move(find)] {
            FieldValue v;
            v.kind = FieldValue::Kind::Object;
            v.objects.push_back(find());
            return v;
        };
    }

    const Getter* Find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Getter> entries_;
};

// Static fields of classes that may have no live instance.
class StaticFields {
public:
    static void Register(const std::string& className, std::function<void(FieldList&)> fields);
    // False when the class registered no statics.
    static bool Describe(const std::string& className, FieldList& out);
};

}  // namespace engine
