/*
 * Moves the section pager and refreshes the texts that belong to the page. LerpToPage takes the
 * page count from the open section, lets the base class clamp the page and start the glide, and
 * passes the page really chosen to MostrarNivel. The delayed return to the first page sets the
 * glide target by itself and goes through neither.
 */
#include "game/widgets/ScrollSnapRect.h"

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/content/Seccion.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"

#include "game/widgets/ProgressBar.h"

namespace crossbar {
namespace {

// The solved count of a level of the open section, from the section menu's
// score tables (0 where they are not available).
template <class Menu = SeccionesManager>
std::int32_t AciertosDelNivel(std::int32_t npagina) {
    // The test depends on the template parameter, so a menu class without this function still
    // compiles and takes the other branch.
    if constexpr (requires { Menu::GetAciertosNivelEspecifico(npagina); })
        return Menu::GetAciertosNivelEspecifico(npagina);
    else
        return 0;
}

}  // namespace

void ScrollSnapRect::LerpToPage(std::int32_t aPageIndex) {
    _pageCount = SeccionesManager::nPaginasSeccion;
    if (_pageCount <= _currentPage) return;
    std::int32_t pagina = GlideTo(aPageIndex, _pageCount);
    // GlideTo gives -1 when no page has a place; the labels then stay as they were.
    if (pagina >= 0) MostrarNivel(pagina);
}

void ScrollSnapRect::MostrarNivel(std::int32_t pagina) {
    const auto& cuentas = Seccion::GetAciertos(SeccionesManager::seccionActual);
    // A page beyond the section's table counts as a level with 0 in total.
    const std::int32_t total =
        pagina < static_cast<std::int32_t>(cuentas.size()) ? cuentas[pagina] : 0;
    const std::int32_t resueltos = AciertosDelNivel(pagina);

    // The label's own text is the input each time: the number written for the last page is
    // stripped and the new one added. Pages count from 0, titles from 1.
    if (txtTitulo) txtTitulo->text = TituloConPagina(txtTitulo->text, pagina + 1);
    if (txtPuntos) {
        Funciones::MarcaCompleta(txtPuntos->gameObject().GetComponentInChildren<engine::Image>(),
                                 resueltos == total);
        txtPuntos->text = std::to_string(resueltos) + "/" + std::to_string(total);
    }
    if (barraDeProgreso) barraDeProgreso->GetCurrentFillMax(resueltos, total);
}

std::string ScrollSnapRect::TituloConPagina(const std::string& titulo, std::int32_t numero) {
    std::size_t end = titulo.size();
    // For "Crests 12" the loop stops after the space, so the whole number goes, not just its last
    // digit.
    while (end > 0 && titulo[end - 1] >= '0' && titulo[end - 1] <= '9')
        --end;
    std::string out = titulo.substr(0, end);
    // A title authored without its number still gets one, after a space.
    if (end == titulo.size() && !out.empty() && out.back() != ' ') out += ' ';
    return out + std::to_string(numero);
}

void ScrollSnapRect::ReiniciarScrollSnap() {
    StartSequence(EsperarPanelOculto());
}

engine::Sequence ScrollSnapRect::EsperarPanelOculto() {
    // The wait runs as a sequence, so ReiniciarScrollSnap returns at once and the page changes
    // 1.75 seconds later.
    co_await engine::WaitSeconds(1.75f);
    // Page 0 also lets LerpToPage accept moves again when the new section has fewer pages than the
    // old current page.
    _currentPage = 0;
    if (!_pagePositions.empty()) {
        _lerpTo = _pagePositions.front();
        _lerp = true;
    }
}

void ScrollSnapRect::Fields(engine::FieldList& f) {
    ScrollSnapRectBase::Fields(f);
    f("txtPuntos", txtPuntos);
    f("txtTitulo", txtTitulo);
    f("barraDeProgreso", barraDeProgreso);
}

}  // namespace crossbar
