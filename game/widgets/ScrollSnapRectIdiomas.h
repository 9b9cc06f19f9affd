#pragma once
// The language pager of the start-up screen: six pages, one per language, in
// the order en, it, po, es, fr, de. It opens on the language chosen last time
// (preference "idioma") and shows its previous and next buttons only where
// they lead somewhere.
#include <cstdint>
#include <string>

#include "game/widgets/ScrollSnapRectBase.h"

namespace crossbar {

class ScrollSnapRectIdiomas : public ScrollSnapRectBase {
public:
    // The last of the six language pages.
    static constexpr std::int32_t kUltimaPagina = 5;

    // When set, the whole list stays in place and the pager's own window (its
    // highlight and drag area) moves along it to the chosen language, so that
    // all six languages show at once whichever is chosen. The pages are still
    // counted and reached as before.
    bool ventanaMovil = false;

    void Start() override;
    void Update() override;
    void LerpToPage(std::int32_t aPageIndex) override;
    void NextScreen() override;
    void PreviousScreen() override;

    // The page of a language file name; 0 for any other name.
    static std::int32_t PaginaDeIdioma(const std::string& fileName);

    std::string ClassName() const override { return "ScrollSnapRectIdiomas"; }

protected:
    std::int32_t StartPage() override;

private:
    engine::Vec2 ventanaBase_{};
};

}  // namespace crossbar
