#pragma once
// A text label drawn with the game's TrueType fonts (colour emoji included).
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string initial, int size = 48) : text(std::move(initial)), fontSize(size) {}

    std::string text;
    Color color = Color::White();
    int fontSize = 48;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Long text is wrapped to the rectangle's width, and shrunk to fit.
    bool wrap = true;
    bool raycastTarget = false;

    std::string ClassName() const override { return "Label"; }

protected:
    ComponentRole Role() const override { return ComponentRole::Label; }
};

}  // namespace engine
