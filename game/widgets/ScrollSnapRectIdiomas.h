#pragma once
// The language pager of the start-up screen: one page per language, in the
// order of the language list (game/localization/Idiomas.h). It opens on the language chosen last
// time (preference "idioma") and shows its previous and next buttons only where they lead
// somewhere.
#include <cstdint>
#include <string>

#include "game/localization/Idiomas.h"
#include "game/widgets/ScrollSnapRectBase.h"

namespace crossbar {

class ScrollSnapRectIdiomas : public ScrollSnapRectBase {
public:
    // The last of the language pages.
    static constexpr std::int32_t kUltimaPagina = static_cast<std::int32_t>(kIdiomas.size()) - 1;

    // When set, the whole list stays in place and the pager's own window (its
    // highlight and drag area) moves along it to the chosen language, so that
    // every language shows at once whichever is chosen. The pages are still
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
