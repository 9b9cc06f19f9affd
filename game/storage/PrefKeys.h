#pragma once
// Every key the game uses in the preference store, in one place. Integer keys
// never written read as 0, string keys as empty; the game never deletes a key.
namespace crossbar::PrefKeys {

// Integer: 1 once the player has accepted the consent panel; the start object
// shows the panel unless it is 1.
inline constexpr const char* gdpr = "gdpr";
// Integer: 1 once the player has declined the consent panel; adverts then
// stay non-personalised, and the panel is not asked again.
inline constexpr const char* gdprRechazo = "gdprRechazo";
// String: file name of the language table last loaded, such as
// "localizedText_es.json"; the language pager opens on it.
inline constexpr const char* idioma = "idioma";
// Integer: 1 once the hint tutorial has been shown on the puzzle screen.
inline constexpr const char* tutPistas = "tutPistas";
// Integer: 0 not decided yet; 1 a player who already had more than 50 correct
// answers at the first test; 2 a new player. Sections offer their completion
// panel only when it is not 1.
inline constexpr const char* jugador2020 = "jugador2020";
// Integer: the number of distinct days (counted up to 3) on which the section
// menu was opened; 0 before the first.
inline constexpr const char* nConexion = "nConexion";
// Integer: day of the month (1 to 31, universal time) of the last day counted
// in "nConexion".
inline constexpr const char* DateTime = "DateTime";
// Integer: the vote of the rating controls, written only while it is not 1
// (so a 1 stays): 1 shows the emoji level and ends the day count and the
// rating prompt; 2 ends the rating prompt.
inline constexpr const char* voto = "voto";
// Integer: 1 once the player has dismissed the news badge; the menu then
// never shows it again.
inline constexpr const char* novedad = "novedad";
// Integers: 1 once the completion panel of section 1 (crests), 2 (players),
// 3 (questions), 4 (national teams), 5 (managers and mix) or 6 (teams) has
// been shown.
inline constexpr const char* secLogos = "secLogos";
inline constexpr const char* secJug = "secJug";
inline constexpr const char* secPreg = "secPreg";
inline constexpr const char* secSele = "secSele";
inline constexpr const char* secMix = "secMix";
inline constexpr const char* secEquipos = "secEquipos";
// Integer: 1 while the player has turned the sound effects off in the
// settings; 0 (never written) plays them.
inline constexpr const char* silencio = "silencio";
// The daily quiz's streak as saves made before the statistics kept it hold
// it (read only while the statistics have none; see Diario):
// String: the universal date ("2026-12-24") of the last daily quiz solved;
// empty before the first.
inline constexpr const char* diarioFecha = "diarioFecha";
// Integers: the daily streak as it stood at that last solve (consecutive days
// ending on it), and the best streak ever.
inline constexpr const char* diarioRacha = "diarioRacha";
inline constexpr const char* diarioMejor = "diarioMejor";

}  // namespace crossbar::PrefKeys
