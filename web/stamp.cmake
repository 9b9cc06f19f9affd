# Writes the site's sw.js with the build's name: a hash of every file the
# service worker keeps, so that any change makes a new build.
#   cmake -DSITE=... -DSOURCE=web/sw.js -P web/stamp.cmake
set(files index.html page.css page.js manifest.webmanifest privacy.html crossbar.js crossbar.wasm
    crossbar.data icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(all "")
foreach(f ${files})
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 CROSSBAR_BUILD)
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/build.txt" "${CROSSBAR_BUILD}\n")
