/*
 * Fits the shared pager to the language list: the stored preference picks the opening page, and
 * every frame the window and the two buttons are brought in line with the page the base class has
 * reached. The base class does the dragging and gliding, so Start and Update here wrap its own.
 */
#include "game/widgets/ScrollSnapRectIdiomas.h"

#include "engine/scene/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/storage/PrefKeys.h"

namespace crossbar {
namespace {

void Mostrar(engine::GameObject* boton, bool shown) {
    if (!boton) return;
    // Hiding also puts the width and height scale back to 1, so a button caught at another size
    // does not return with it.
    if (!shown) boton->localScale = {1, 1, 0};
    boton->SetActive(shown);
}

}  // namespace

std::int32_t ScrollSnapRectIdiomas::PaginaDeIdioma(const std::string& fileName) {
    for (std::size_t i = 0; i < kIdiomas.size(); ++i)
        if (fileName == kIdiomas[i].archivo) return static_cast<std::int32_t>(i);
    return 0;
}

std::int32_t ScrollSnapRectIdiomas::StartPage() {
    startingPage = PaginaDeIdioma(engine::Services::Prefs().GetString(PrefKeys::idioma));
    return startingPage;
}

void ScrollSnapRectIdiomas::LerpToPage(std::int32_t aPageIndex) {
    GlideTo(aPageIndex, _pageCount);
}

void ScrollSnapRectIdiomas::NextScreen() {
    ScrollSnapRectBase::NextScreen();
    PlayPageSound();
}

void ScrollSnapRectIdiomas::PreviousScreen() {
    ScrollSnapRectBase::PreviousScreen();
    PlayPageSound();
}

void ScrollSnapRectIdiomas::Start() {
    // Every later window position is measured from this one, so it is taken before Update can
    // first move the window.
    ventanaBase_ = gameObject().anchoredPosition;
    ScrollSnapRectBase::Start();
}

void ScrollSnapRectIdiomas::Update() {
    ScrollSnapRectBase::Update();
    if (ventanaMovil && _container && !_pagePositions.empty()) {
        // The content's move, undone on the window that carries it.
        const engine::Vec2 offset = _container->anchoredPosition - _pagePositions.front();
        // With the first page at x = 0 and the content glided to -200, the offset is -200 and the
        // window stands 200 right of its base, which leaves the content still on the screen.
        gameObject().anchoredPosition = ventanaBase_ - offset;
    }
    // Read after the base Update, so the buttons follow a page change made in this same frame.
    Mostrar(prevButton, _currentPage != 0);
    Mostrar(nextButton, _currentPage != kUltimaPagina);
}

}  // namespace crossbar
