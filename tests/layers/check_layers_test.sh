#!/usr/bin/env bash
# The layering check itself: the tree as it stands passes; a copy of it with
# one wrong include planted fails and names the file; and each rule's edge,
# one include in an otherwise empty tree per case, passes or fails as it
# should.
set -uo pipefail
source_dir=$1
check="$source_dir/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

"$check" "$source_dir" || fail "the tree as it stands breaks the layering"

# A copy of the real tree with the game reached from the engine's frame loop,
# and the input from the scene's objects.
mkdir "$work/copy"
(cd "$source_dir" && cp -r engine game scenes app tools "$work/copy/")
sed -i '1a #include "game/screens/SeccionesManager.h"' "$work/copy/engine/scene/Engine.cpp"
sed -i '1a #include "engine/input/Input.h"' "$work/copy/engine/scene/GameObject.h"
if out=$("$check" "$work/copy" 2>&1); then
  fail "a copy with engine/ including game/ passed"
else
  for planted in "engine/scene/Engine.cpp:2 includes game/screens/SeccionesManager.h" \
      "engine/scene/GameObject.h:2 includes engine/input/Input.h: engine/scene/ may not depend on engine/input/"; do
    [[ $out == *"$planted"* ]] || fail "the report does not name the planted include $planted: $out"
  done
fi

# path | include line | pass or fail
cases=(
  'engine/scene/X.cpp|#include "game/puzzle/Board.h"|fail'
  'engine/ui/X.h|#include "scenes/Build.h"|fail'
  'engine/core/X.cpp|#include <app/Options.h>|fail'
  'engine/scene/X.cpp|#include "../../game/puzzle/Board.h"|fail'
  'engine/scene/X.cpp|#include "engine/ui/Image.h"|fail'
  'engine/ui/X.cpp|#include "engine/scene/GameObject.h"|pass'
  'engine/scene/X.h|#include "engine/input/Input.h"|fail'
  'engine/scene/X.cpp|#include "../input/Input.h"|fail'
  'engine/ui/X.h|#include "engine/input/Input.h"|fail'
  'engine/input/X.cpp|#include "engine/scene/Engine.h"|pass'
  'engine/input/X.cpp|#include "engine/ui/Button.h"|pass'
  'engine/render/X.cpp|#include "engine/input/Input.h"|pass'
  'engine/render/X.cpp|#include "engine/ui/Image.h"|pass'
  'game/puzzle/X.cpp|#include "scenes/Build.h"|fail'
  'game/puzzle/X.cpp|  #  include "app/Options.h"|fail'
  'game/puzzle/X.cpp|#include "engine/scene/Engine.h"|pass'
  'game/puzzle/X.cpp|#include "game/content/LevelTable.h"|pass'
  'game/puzzle/X.cpp|// #include "scenes/Build.h"|pass'
  'scenes/X.cpp|#include "app/Options.h"|fail'
  'scenes/X.cpp|#include "game/puzzle/Board.h"|pass'
  'app/X.cpp|#include "scenes/Build.h"|pass'
  'game/puzzle/X.cpp|#include <SDL.h>|fail'
  'scenes/X.cpp|#include <SDL2/SDL_ttf.h>|fail'
  'tools/X.h|#include <SDL_ttf.h>|fail'
  'tests/puzzle/X.cpp|#include <SDL2/SDL.h>|fail'
  'app/Platform.cpp|#include <SDL.h>|fail'
  'app/web/WebMain.cpp|#include <SDL.h>|pass'
  'engine/audio/Mixer.cpp|#include <SDL.h>|fail'
  'engine/audio/SdlAudioOutput.cpp|#include <SDL.h>|pass'
  'engine/platform/web/WebLoop.cpp|#include <SDL.h>|pass'
  'engine/platformer/X.cpp|#include <SDL.h>|fail'
  'engine/render/X.cpp|#include <SDL_image.h>|pass'
  'tests/render/RendererTest.cpp|#include <SDL2/SDL_image.h>|pass'
  'tests/renderer/X.cpp|#include <SDL2/SDL.h>|fail'
  'bench/idle/IdleFloor.cpp|#include <SDL.h>|pass'
  'bench/web_floor/WebFloor.cpp|#include <SDL.h>|pass'
  'bench/web_floorx/X.cpp|#include <SDL.h>|fail'
  'bench/frame_bench.cpp|#include <SDL.h>|fail'
  'game/puzzle/X.cpp|#include "engine/render/SdlBitmaps.h"|pass'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r path line expected <<<"$entry"
  tree="$work/case"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$path")"
  printf '#pragma once\n%s\n' "$line" >"$tree/$path"
  if out=$("$check" "$tree" 2>&1); then got=pass; else got=fail; fi
  if [[ $got != "$expected" ]]; then
    fail "$path with '$line': $got, expected $expected ($out)"
  elif [[ $got == fail && $out != *"$path:2 "* ]]; then
    fail "$path with '$line': the report does not name the file: $out"
  fi
done

exit $failed
