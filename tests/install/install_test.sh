#!/usr/bin/env bash
# Installs a build into a temporary prefix and plays the installed game
# headless with no --assets: it must find its own assets under the prefix.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/crossbar share/crossbar/catalog.json share/crossbar/localizedText_en.json \
    share/applications/crossbar.desktop share/icons/hicolor/256x256/apps/crossbar.png \
    share/icons/hicolor/48x48/apps/crossbar.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/crossbar.png" | od -An -tx1 | tr -d ' \n')" = \
    89504e470d0a1a0a ] || fail "the icon is not a PNG"
grep -q '^Exec=crossbar$' "$prefix/share/applications/crossbar.desktop" || fail "no Exec line"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/crossbar.desktop"
fi

game=$prefix/bin/crossbar
"$game" --version | grep -Eq '^crossbar [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$game" --help | grep -q -- '--data-dir' || fail "--help"

# A catalog of its own in the installed assets shows that the installed game
# reads them, and not the source tree's.
printf '{"logos1": [{"acierto": ".ABBA", "img": "crest-arsenal"}]}\n' \
    >"$prefix/share/crossbar/catalog.json"
export HOME=$work/home XDG_DATA_HOME=$work/home/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
out=$(cd "$work" && "$game" --headless --data-dir "$work/data/files" --seed 3 --date 2026-12-23 \
    --script - <<'SCRIPT'
press LocalizationManager.LoadLocalizedText localizedText_en.json
wait-screen 1
press Funciones.SetGDPR
press SeccionesManager.CargarSeccion 1
wait 2
press SeccionesManager.CargarNivel 1
wait-screen 2
press NivelController.ElementoElegido 0
wait-screen 3
get GameManager.elementoComprobar
quit
SCRIPT
)
echo "$out" | grep -q '^error' && fail "the script failed: $out"
[ "$(echo "$out" | tail -2 | head -1)" = 'ok "ABBA"' ] || fail "the installed catalog is not played: $out"
echo "install test: ok"
