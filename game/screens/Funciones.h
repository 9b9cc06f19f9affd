#pragma once
// The component every screen carries (its controller's field `f`): screen
// changes, the loading sequence, the clue loaders, the motion effects, the
// advert offer display and the small helpers all screens share. Operations
// without a caller in the controllers are bound to the screens' controls.
//
// Its code is in five files, each beside what it serves: game/screens/
// Funciones.cpp (screens, loading, helpers), FuncionesMotion.cpp (the motion
// effects) and FuncionesClues.cpp (the clue loaders), game/puzzle/
// FuncionesWobble.cpp (the answer rows' wobble) and game/ads/FuncionesAds.cpp
// (the advert offer display).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "game/content/QuizKinds.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace crossbar {

class Funciones : public engine::Behaviour {
public:
    // The screen's camera; its audio source plays the click sound.
    engine::GameObject* sonido = nullptr;
    // Its audio source plays the lock sound.
    engine::GameObject* sonidoLock = nullptr;

    // Screen flow.
    void IrEscena(std::int32_t numEscena);
    engine::Sequence LoadLevel(std::int32_t sceneIndex, engine::Image* background,
                               engine::Slider* slider);
    static std::string ConstruirString(const std::string& parteFinal, const std::string& parteMedio,
                                       const std::string& parteInicio);
    static engine::Color HexColor(const std::string& hex);
    // A level's complete mark: a gold star when complete, an empty outline of
    // one until then, so that the two differ in shape as well as colour.
    static void MarcaCompleta(engine::Image* marca, bool completa);
    static void CargarPanelSuperior(engine::Label* txtPuntos, const std::string& puntos,
                                    engine::Label* txtPistas, bool directo);
    void ChangeInteractable(engine::Button* btn);
    void Disabled(engine::GameObject* go);
    void Privacidad();
    void IraLink(const std::string& link);
    void SetGDPR(engine::GameObject* gdprPanel);
    // Declines the consent: adverts stay non-personalised; the choice is
    // stored so that the panel is not asked again.
    void RechazarGDPR(engine::GameObject* gdprPanel);
    // Shows the privacy text that ships with the game, over any screen.
    void MostrarPrivacidad();
    void ResetearJuego();
    void CambiarIdioma();
    void JuegoVotado(std::int32_t voto);

    // Fills `panel` from the quiz with the clue loader of `kind` (its row's,
    // game/clues/ClueLoaders.h); nothing for a kind shown without a panel.
    void CargarPista(QuizKind kind, engine::GameObject* panel, const Quiz& quiz);

    // The wobble of a wrong answer.
    void RotaryEscalar(engine::GameObject* objeto);

    // The advert offer display, called every frame by the puzzle screen.
    void AdsListo(engine::Button* botonMas, std::int32_t coins, engine::GameObject* pAnuncio,
                  engine::GameObject* pTemporizador, engine::Button* pistas);
    void AdsEspera(engine::Button* botonMas, std::int32_t coins, engine::GameObject* pAnuncio,
                   engine::GameObject* pTemporizador, engine::Button* pistas,
                   engine::Label* txtContador);

    // Motion effects, bound to controls.
    void AnimarObjeto(engine::GameObject* go) { objetoParaAnimar = go; }
    void AnimarMovimiento(std::int32_t movimiento) { movimientoParaAnimar = movimiento; }
    void AnimationZoom(engine::GameObject* go);
    void AnimationZoom2(engine::GameObject* go);
    void AnimationZoom3(engine::GameObject* go);
    void AnimationEscalaY(engine::GameObject* go);
    void AnimationEscalax(engine::GameObject* go);
    void AnimationEscalax0(engine::GameObject* go);
    void AnimationEscalaY0(engine::GameObject* go);
    void AnimationEscalaUnoPuntoCinco(engine::GameObject* go);
    void AnimationEscalaUno(engine::GameObject* go);
    void AnimationRotar(engine::GameObject* go);
    void AnimationRotar2(engine::GameObject* go);
    void AnimationRotarZ(std::int32_t grados);
    void HacerAnimacionX(bool delay);
    void HacerAnimacionY();
    void FadeInOut(bool fade);

    std::string ClassName() const override { return "Funciones"; }
    void Fields(engine::FieldList& f) override;

private:
    void PlayClick() const;
    engine::GameObject* objetoParaAnimar = nullptr;
    std::int32_t movimientoParaAnimar = 0;
};

}  // namespace crossbar
