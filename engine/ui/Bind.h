#pragma once
// Binding a button to the operation it runs, spelt once: the listener that
// calls it and the text the driver's press finds it by come from one name.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/ui/Button.h"

namespace engine {

class GameObject;

// Binding a control to what it does, with the operation spelt once:
//
//     CROSSBAR_BIND(button, gm, MostrarLetra);   // gm->MostrarLetra(), "GameManager.MostrarLetra"
//     CROSSBAR_BIND(button, sm, CargarNivel, n); // sm->CargarNivel(n), argument "3" for n = 3
//
// adds to `button` the listener that calls the operation on the object and
// the binding the driver's press finds it by: the object's ClassName(), the
// member's name as written, and the argument's BindingText. The object is a
// component that outlives the button, or a Deferred one found at each click.
// The macro exists only to turn the member's one spelling into both the
// member pointer and its name; engine::Bind does the rest.
#define CROSSBAR_BIND(button, object, operation, ...)                                  \
    ::engine::Bind(button, object, &::engine::BoundClass<decltype(object)>::operation, \
                   #operation __VA_OPT__(, ) __VA_ARGS__)

// An argument the driver knows by another text than its own (a marker's
// number label by the marker's code).
template <class T>
struct Spelt {
    T value;
    std::string text;
};

// A text that tells apart the buttons bound to one operation that takes no
// argument (the go-back buttons of two question panels). Not passed on.
struct Tag {
    std::string text;
};

// A component found when the control is clicked, for controls that outlive
// the screen whose component they call; `find` may return null (nothing is
// called), and says why itself.
template <class T>
struct Deferred {
    std::string className;
    std::function<T*()> find;
};

// An argument as a binding writes it: text as it is, numbers in decimal,
// "true" or "false", an object by its name.
inline std::string BindingText(const std::string& text) {
    return text;
}
inline std::string BindingText(const char* text) {
    return text;
}
inline std::string BindingText(bool value) {
    return value ? "true" : "false";
}
template <std::integral T>
requires(!std::same_as<T, bool>) std::string BindingText(T number) {
    return std::to_string(number);
}
std::string BindingText(const GameObject* object);
inline std::string BindingText(const Tag& tag) {
    return tag.text;
}
template <class T>
std::string BindingText(const Spelt<T>& argument) {
    return argument.text;
}

namespace binding {

template <class T>
struct ClassOf;
template <class T>
struct ClassOf<T*> {
    using type = T;
};
template <class T>
struct ClassOf<Deferred<T>> {
    using type = T;
};

template <class T>
T* Resolve(T* object) {
    return object;
}
template <class T>
T* Resolve(const Deferred<T>& deferred) {
    return deferred.find();
}

template <class T>
std::string ClassName(T* object) {
    return object->ClassName();
}
template <class T>
std::string ClassName(const Deferred<T>& deferred) {
    return deferred.className;
}

template <class T, class Member>
void Call(T* object, Member member) {
    (object->*member)();
}
template <class T, class Member, class A>
void Call(T* object, Member member, const A& argument) {
    if constexpr (std::is_same_v<A, Tag>)
        (object->*member)();
    else
        (object->*member)(argument);
}
template <class T, class Member, class A>
void Call(T* object, Member member, const Spelt<A>& argument) {
    (object->*member)(argument.value);
}

}  // namespace binding

// The class whose member CROSSBAR_BIND names: T for a T* or a Deferred<T>.
template <class Object>
using BoundClass = typename binding::ClassOf<std::remove_cvref_t<Object>>::type;

template <class Object, class Member, class... Args>
void Bind(Button* button, Object object, Member member, const char* operation, Args... args) {
    static_assert(sizeof...(Args) <= 1, "a binding carries one argument at most");
    std::string argument = (std::string() + ... + BindingText(args));
    std::string className = binding::ClassName(object);
    button->AddListener(
        [object, member, args...] {
            if (auto* target = binding::Resolve(object)) binding::Call(target, member, args...);
        },
        {std::move(className), operation, std::move(argument)});
}

}  // namespace engine
