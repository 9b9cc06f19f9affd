#pragma once
// The player's statistics, counted from the moment their file exists:
// quizzes solved per section and per kind, answers checked right and wrong,
// hints bought by kind, coins earned by answers and by adverts, and the days
// played. They are kept in "estadisticas.json" in the data folder, written
// whole and atomically at every change (the changes of one answer together,
// once); a file that cannot be read is set aside as
// "estadisticas.json.corrupt-N", logged, and counting starts anew.
//
// The file also keeps what the player earned that the preferences would
// otherwise hold alone, so that lost preferences do not take it: the daily
// quiz's streak (Diario reads and writes it here) and the emoji level that
// the vote opened.
//
// The counts are process-wide (every screen adds to them); the component is
// the menu's statistics panel, which shows them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "game/content/Quiz.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace crossbar {

class Estadisticas : public engine::Behaviour {
public:
    enum class Pista { MostrarLetra, QuitarLetra, Resolver };

    struct Cuentas {
        // Sections 1 to 6, then the emoji level.
        std::array<std::int32_t, 7> resueltasSeccion{};
        // By kind, in the order of the kind table (game/content/QuizKinds.h).
        std::array<std::int32_t, kQuizKinds> resueltasTipo{};
        std::int32_t correctas = 0;
        std::int32_t incorrectas = 0;
        std::int32_t pistasMostrarLetra = 0;
        std::int32_t pistasQuitarLetra = 0;
        std::int32_t pistasResolver = 0;
        std::int32_t monedasRespuestas = 0;
        std::int32_t monedasAnuncios = 0;
        std::int32_t diasJugados = 0;
        // The last day counted in diasJugados, "2026-12-24"; empty before any.
        std::string ultimoDia;
        // The daily quiz: the day of the last solve ("2026-12-24"; empty
        // before the first), the streak as it stood then, the best streak.
        std::string diarioFecha;
        std::int32_t diarioRacha = 0;
        std::int32_t diarioMejor = 0;
        // The vote opened the emoji level.
        bool nivelEmojis = false;
        friend bool operator==(const Cuentas&, const Cuentas&) = default;
    };

    // The names the file and the driver give the sections; the kinds go by
    // their rows' names.
    static constexpr std::array<std::string_view, 7> kSecciones = {"1", "2", "3",     "4",
                                                                   "5", "6", "emojis"};
    static std::size_t IndiceTipo(QuizKind tipo);

    // The counts of the data folder now in use (read on first use).
    static const Cuentas& Datos();

    // A correct answer of a quiz of that kind in section 1 to 6 (0: the emoji
    // level; anything else counts the kind only), and a wrong one.
    static void Resuelta(std::int32_t seccion, QuizKind tipo);
    static void Fallada();
    static void PistaComprada(Pista pista);
    static void MonedasPorRespuesta(std::int32_t monedas);
    static void MonedasPorAnuncio(std::int32_t monedas);
    // Counts the day once.
    static void DiaJugado(const engine::Date& hoy);
    // The daily quiz's last solve and streaks (see Diario).
    static void GuardarDiario(const std::string& fecha, std::int32_t racha, std::int32_t mejor);
    // Keeps that the emoji level is open; written once.
    static void AbrirNivelEmojis();

    // While one lives, the changes are written once, when the last one ends:
    // a correct answer changes several counts and writes the file once.
    class UnaEscritura {
    public:
        UnaEscritura();
        ~UnaEscritura();
        UnaEscritura(const UnaEscritura&) = delete;
        UnaEscritura& operator=(const UnaEscritura&) = delete;
    };

    // The file's text for `c`, and its reading (false with `error` when the
    // text is not such a file; `out` is then unchanged).
    static std::string Escribir(const Cuentas& c);
    static bool Leer(std::string_view texto, Cuentas& out, std::string& error);

    // Forgets the counts read, so that the next use reads the file again (tests).
    static void ResetStatics();

    // The panel: its rows are a heading (a language key and no value) or a
    // count (a key and its value), in this order.
    struct Fila {
        std::string clave;
        bool titulo = false;
        std::int32_t valor = 0;
    };
    static std::vector<Fila> Filas(const engine::Date& hoy);

    engine::GameObject* panelEstadisticas = nullptr;
    // One per row of Filas(), the values (empty on headings).
    std::vector<engine::Label*> txtValores;

    void Mostrar();
    void Cerrar();
    // Whether the player can see the emoji level, of which the panel speaks
    // only then.
    static bool EmojisVisibles();

    std::string ClassName() const override { return "Estadisticas"; }
    void Fields(engine::FieldList& f) override;
    static void StaticFields(engine::FieldList& f);
};

}  // namespace crossbar
