/*
 * Copies a quiz's fields into the images and labels of one clue panel. Each loader takes the same
 * path: it checks that there is a panel, shows it, takes its image and label lists once, then
 * writes fields to fixed positions in those lists. Where a clue has many like slots, a table of
 * member pointers lets a loop do the copying. A position past the end of a list gives a null that
 * the writes test for. No loader hides a slot it skips, so a panel that is filled again keeps
 * showing what was there before.
 */
#include "game/clues/ClueLoaders.h"

#include <string>
#include <vector>

#include "engine/core/HtmlColor.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace crossbar {
namespace {

// clang-format off
#define CROSSBAR_POSICION(codigo, imagen) PosicionEquipo{#codigo, &Quiz::codigo, imagen}
// clang-format on

const std::array<PosicionEquipo, 24> kPosiciones{{
    CROSSBAR_POSICION(por, 2),  CROSSBAR_POSICION(ld, 3),   CROSSBAR_POSICION(cad, 4),
    CROSSBAR_POSICION(dfd, 5),  CROSSBAR_POSICION(dfc, 6),  CROSSBAR_POSICION(dfi, 7),
    CROSSBAR_POSICION(li, 8),   CROSSBAR_POSICION(cai, 9),  CROSSBAR_POSICION(mdc, 10),
    CROSSBAR_POSICION(mdd, 11), CROSSBAR_POSICION(mdi, 12), CROSSBAR_POSICION(mc, 13),
    CROSSBAR_POSICION(mcd, 14), CROSSBAR_POSICION(mci, 15), CROSSBAR_POSICION(md, 16),
    CROSSBAR_POSICION(mi, 17),  CROSSBAR_POSICION(mpc, 18), CROSSBAR_POSICION(mpd, 19),
    CROSSBAR_POSICION(mpi, 20), CROSSBAR_POSICION(ed, 21),  CROSSBAR_POSICION(ei, 22),
    CROSSBAR_POSICION(dc, 23),  CROSSBAR_POSICION(dd, 24),  CROSSBAR_POSICION(di, 25),
}};

#undef CROSSBAR_POSICION

// Club n sits at index n - 1, and its place here decides which image it gets in
// CargarTransferencias, so the order must not change.
const std::array<engine::PictureRef Quiz::*, 10> kClubes{
    &Quiz::trEquipo1, &Quiz::trEquipo2, &Quiz::trEquipo3, &Quiz::trEquipo4, &Quiz::trEquipo5,
    &Quiz::trEquipo6, &Quiz::trEquipo7, &Quiz::trEquipo8, &Quiz::trEquipo9, &Quiz::trEquipo10,
};

// The index here is also the image position in the emoji panel.
const std::array<engine::PictureRef Quiz::*, 6> kEmojis{
    &Quiz::emojis1, &Quiz::emojis2, &Quiz::emojis3, &Quiz::emojis4, &Quiz::emojis5, &Quiz::emojis6,
};

void Mostrar(engine::GameObject& object) {
    object.localScale = {1, 1, 0};
}

// An unparsable, empty or missing colour is fully transparent black, which
// leaves the element invisible; the parse's own flag is of no further use.
engine::Color HexColor(const std::string& hex) {
    engine::Color color;
    engine::ParseHtmlColor(hex, color);
    return color;
}

// A panel's image and label lists, read once, with every lookup past the end
// reported as the authoring fault it is.
class ElementosPanel {
public:
    // Keeps a reference to the panel and a view of the loader's name, so both must outlive this
    // object. The loaders pass string literals and keep it as a local.
    ElementosPanel(engine::GameObject& panel, std::string_view cargador)
        : panel_(panel),
          cargador_(cargador),
          imagenes_(panel.GetComponentsInChildren<engine::Image>()),
          textos_(panel.GetComponentsInChildren<engine::Label>()) {}

    engine::Image* Imagen(int i) const { return En(imagenes_, i, "image"); }
    engine::Label* Texto(int i) const { return En(textos_, i, "label"); }

private:
    template <class T>
    T* En(const std::vector<T*>& lista, int i, std::string_view clase) const {
        // A list of 3 answers positions 0 to 2; position 3 is logged and gives null, which callers
        // must test before use.
        if (i >= 0 && static_cast<std::size_t>(i) < lista.size()) return lista[i];
        engine::Log::Error(std::string(cargador_) + ": panel \"" + panel_.name + "\" has no " +
                           std::string(clase) + " " + std::to_string(i) + " (it has " +
                           std::to_string(lista.size()) + ")");
        return nullptr;
    }

    engine::GameObject& panel_;
    std::string_view cargador_;
    std::vector<engine::Image*> imagenes_;
    std::vector<engine::Label*> textos_;
};

bool HayPanel(const engine::GameObject* panel, std::string_view cargador) {
    if (panel) return true;
    engine::Log::Error(std::string(cargador) + ": no panel to load");
    return false;
}

// Puts a picture into an image and shows it.
void MostrarCon(engine::Image* imagen, const engine::PictureRef& picture) {
    // A null here comes from a lookup that has already logged its error, so nothing more is said.
    if (!imagen) return;
    imagen->picture = picture;
    Mostrar(imagen->gameObject());
}

}  // namespace

std::span<const PosicionEquipo> PosicionesEquipo() {
    // The table lives as long as the program, so a caller may keep the span.
    return kPosiciones;
}

void CargarEquipos(engine::GameObject* panelEquipo, const Quiz& elemento) {
    if (!HayPanel(panelEquipo, "CargarEquipos")) return;
    Mostrar(*panelEquipo);
    ElementosPanel panel(*panelEquipo, "CargarEquipos");
    for (const PosicionEquipo& posicion : kPosiciones) {
        // The member pointer picks the field: the entry for `dfc` reads Quiz::dfc and sends it to
        // image 6.
        const engine::PictureRef& picture = elemento.*posicion.campo;
        // The goalkeeper's slot shows even when empty; other empty positions
        // leave their slot as it was.
        if (picture || posicion.campo == &Quiz::por)
            MostrarCon(panel.Imagen(posicion.imagen), picture);
    }
}

void CargarTransferencias(engine::GameObject* panelTransfers, const Quiz& elemento) {
    if (!HayPanel(panelTransfers, "CargarTransferencias")) return;
    Mostrar(*panelTransfers);
    ElementosPanel panel(*panelTransfers, "CargarTransferencias");
    for (int n = 1; n <= 10; ++n) {
        const engine::PictureRef& club = elemento.*kClubes[n - 1];
        // A gap does not end the career: the missing club and its connector are left alone, and
        // later clubs still go to their own places.
        if (!club) continue;
        // Club 3 uses image 5 with connector 4. The connector formula would give 18 for club 10,
        // which is that club's own image, so the range must stop at 9.
        if (n >= 2 && n <= 9) {
            if (engine::Image* conector = panel.Imagen(ImagenConectorTrayectoria(n)))
                Mostrar(conector->gameObject());
        }
        MostrarCon(panel.Imagen(ImagenClubTrayectoria(n)), club);
    }
}

void CargarFichajes(engine::GameObject* panelFichajes, const Quiz& elemento) {
    if (!HayPanel(panelFichajes, "CargarFichajes")) return;
    Mostrar(*panelFichajes);
    ElementosPanel panel(*panelFichajes, "CargarFichajes");
    // The pictures are assigned even when unset, so an empty field replaces whatever picture the
    // image held.
    if (engine::Image* viejo = panel.Imagen(1)) viejo->picture = elemento.fichEquipoViejo;
    if (engine::Image* nuevo = panel.Imagen(2)) nuevo->picture = elemento.fichEquipoNuevo;
    if (engine::Label* temporada = panel.Texto(0)) temporada->text = elemento.fichTemporada;
    if (engine::Label* precio = panel.Texto(1)) precio->text = elemento.fichPrecio;
}

void Cargar4Fotos(engine::GameObject* panel4Fotos, const Quiz& nivel) {
    if (!HayPanel(panel4Fotos, "Cargar4Fotos")) return;
    Mostrar(*panel4Fotos);
    ElementosPanel panel(*panel4Fotos, "Cargar4Fotos");
    if (engine::Image* primero = panel.Imagen(0)) primero->picture = nivel.primerEquipo;
    if (engine::Image* nacion = panel.Imagen(1)) nacion->picture = nivel.nacionalidad;
    if (engine::Image* actual = panel.Imagen(2)) actual->picture = nivel.EquipoActual;
    if (engine::Image* camiseta = panel.Imagen(3))
        camiseta->color = HexColor(nivel.hexColorCamiseta);
    if (engine::Label* numero = panel.Texto(0)) {
        numero->text = std::to_string(nivel.numero);
        numero->color = HexColor(nivel.colorNumeroHex);
    }
    // The test keeps the index within the table's 12 entries; a value such as 0 shows no
    // decoration. An `especial` of 3 reads entry 2 and shows image 22.
    if (nivel.especial >= 1 && nivel.especial <= 12) {
        if (engine::Image* especial = panel.Imagen(kImagenesEspeciales[nivel.especial - 1]))
            Mostrar(especial->gameObject());
    }
}

void CargarJugadorSeleccion(engine::GameObject* panelJugSele, const Quiz& elemento) {
    if (!HayPanel(panelJugSele, "CargarJugadorSeleccion")) return;
    Mostrar(*panelJugSele);
    ElementosPanel panel(*panelJugSele, "CargarJugadorSeleccion");
    if (engine::Image* camiseta = panel.Imagen(1)) camiseta->color = HexColor(elemento.colorCami);
    if (engine::Image* pantalon = panel.Imagen(2)) pantalon->color = HexColor(elemento.colorPant);
    if (engine::Label* numero = panel.Texto(0)) {
        numero->color = HexColor(elemento.colorNum);
        // `num` is already text and is shown as stored, while the `numero` of the four-picture
        // panel is an integer that has to be converted.
        numero->text = elemento.num;
    }
}

void CargarEmojis(engine::GameObject* panelEmojis, const Quiz& nivel) {
    if (!HayPanel(panelEmojis, "CargarEmojis")) return;
    Mostrar(*panelEmojis);
    ElementosPanel panel(*panelEmojis, "CargarEmojis");
    // Slots are not closed up: with the second emoji unset, slot 1 stays as it was and the third
    // emoji still goes to slot 2.
    for (int i = 0; i < 6; ++i) {
        const engine::PictureRef& emoji = nivel.*kEmojis[i];
        if (emoji) MostrarCon(panel.Imagen(i), emoji);
    }
}

}  // namespace crossbar
