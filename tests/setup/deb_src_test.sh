#!/usr/bin/env bash
# scripts/deb-src on planted apt folders: each case is a sources file and
# the deb-src entries it must give (for the release "bookworm").
set -euo pipefail
deb_src="$(cd "$(dirname "$0")/../.." && pwd)/scripts/deb-src"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME FILE CONTENT EXPECTED: FILE (under the apt folder) holds CONTENT.
check() {
  local name="$1" file="$2" content="$3" expected="$4" dir got
  dir="$work/$name"
  mkdir -p "$dir/sources.list.d"
  printf '%s\n' "$content" >"$dir/$file"
  got="$("$deb_src" "$dir" bookworm)"
  if [ "$got" != "$expected" ]; then
    echo "deb-src: $name:"
    echo "  wanted: $expected" | sed 's/^/    /'
    echo "  got:    $got" | sed 's/^/    /'
    failed=1
  fi
}

check mirror-line sources.list \
'deb [arch=amd64 signed-by=/usr/share/keyrings/mirror.gpg] http://mirror.example/debian bookworm main contrib # the mirror' \
'Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/mirror.gpg'

check plain-lines sources.list.d/debian.list \
'deb http://mirror.example/debian bookworm main
# deb http://commented.example/debian bookworm main
deb-src http://mirror.example/debian bookworm main
deb http://mirror.example/debian-security bookworm-security main
deb http://mirror.example/debian trixie main
deb https://deb.nodesource.com/node_20.x nodistro main
deb http://mirror.example/debian bookwormish main' \
'Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main'

check deb822 sources.list.d/debian.sources \
'Types: deb
# a snapshot would do as well
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates bookwormish trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://src.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main' \
'Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

check key-in-full sources.list.d/inline.sources \
'Types: deb deb-src
URIs: http://mirror.example/debian
Suites: bookworm-backports
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGKx
 -----END PGP PUBLIC KEY BLOCK-----' \
'Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm-backports
Components: main non-free-firmware
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGKx
 -----END PGP PUBLIC KEY BLOCK-----'

check nothing-of-ours sources.list \
'deb http://mirror.example/debian trixie main' \
''

# An apt folder with no sources at all gives nothing, and no error.
mkdir -p "$work/empty"
[ -z "$("$deb_src" "$work/empty" bookworm)" ] || { echo "deb-src: an empty folder gave entries"; failed=1; }

[ "$failed" -eq 0 ] && echo "deb-src: every case as wanted"
exit "$failed"
