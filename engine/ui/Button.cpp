#include "engine/ui/Button.h"

namespace engine {

void Button::AddListener(std::function<void()> call, Binding binding) {
    listeners_.push_back({std::move(call), std::move(binding)});
}

bool Button::BoundTo(const std::string& className, const std::string& operation) const {
    for (auto& l : listeners_)
        if (l.binding.className == className && l.binding.operation == operation) return true;
    return false;
}

bool Button::BoundTo(const std::string& className, const std::string& operation,
                     const std::string& argument) const {
    for (auto& l : listeners_)
        if (l.binding.className == className && l.binding.operation == operation &&
            l.binding.argument == argument)
            return true;
    return false;
}

void Button::Click() {
    if (!interactable) return;
    // A listener may change the listener list (or destroy the screen's
    // objects at the end of the frame); call a copy.
    auto calls = listeners_;
    for (auto& l : calls)
        if (l.call) l.call();
}

}  // namespace engine
