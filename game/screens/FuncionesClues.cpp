// The clue loaders of Funciones: the screens reach the loaders through their
// shared component, the loaders themselves live with the clues.
#include "game/content/QuizKinds.h"
#include "game/screens/Funciones.h"

namespace crossbar {

void Funciones::CargarPista(QuizKind kind, engine::GameObject* panel, const Quiz& quiz) {
    if (ClueLoader cargar = RowOf(kind).loader) cargar(panel, quiz);
}

}  // namespace crossbar
