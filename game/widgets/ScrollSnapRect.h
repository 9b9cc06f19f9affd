#pragma once
// The section pager of the section menu: its pages are the levels of the open
// section. Moving to a page also shows that level's title number, points
// label, points colour and fill bar. Its page count is the open section's
// (`SeccionesManager::nPaginasSeccion`), read anew on every move; moves are
// ignored while the current page is not below it (no section open yet, or a
// smaller section just opened), until the return to the first page.
#include <cstdint>
#include <string>

#include "engine/scene/Sequence.h"
#include "game/widgets/ScrollSnapRectBase.h"

namespace engine {
class Label;
}

namespace crossbar {

class ProgressBar;

class ScrollSnapRect : public ScrollSnapRectBase {
public:
    engine::Label* txtPuntos = nullptr;
    ProgressBar* barraDeProgreso = nullptr;
    engine::Label* txtTitulo = nullptr;

    void LerpToPage(std::int32_t aPageIndex) override;
    // Bound to a control of the section menu: back to the first page once the
    // level panel has gone.
    void ReiniciarScrollSnap();
    engine::Sequence EsperarPanelOculto();

    // The title with its trailing page number replaced ("Crests 1", 2 gives
    // "Crests 2").
    static std::string TituloConPagina(const std::string& titulo, std::int32_t numero);

    std::string ClassName() const override { return "ScrollSnapRect"; }
    void Fields(engine::FieldList& f) override;

private:
    void MostrarNivel(std::int32_t pagina);
};

}  // namespace crossbar
