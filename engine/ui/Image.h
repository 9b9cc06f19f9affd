#pragma once
// An image: a picture tinted by a colour, optionally filled partway (bars).
#include "engine/core/Color.h"
#include "engine/pictures/Picture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Translucent {
public:
    PictureRef picture;
    Color color = Color::White();
    // Whether the image is drawn filled partway, by FillAmount().
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Whether it catches pointer input (else clicks pass through it).
    bool raycastTarget = true;
    // Draws the picture inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number empties the bar.
    void SetFillAmount(float amount);
    // Final: the renderer reads it for every image it draws, without a virtual call.
    float Opacity() const final { return color.a; }
    void SetOpacity(float a) final { color.a = a; }
    // Resizes the rectangle to the picture's natural size.
    void SetNativeSize();

    std::string ClassName() const override { return "Image"; }

protected:
    ComponentRole Role() const override { return ComponentRole::Image; }

private:
    float fillAmount_ = 1;
};

}  // namespace engine
