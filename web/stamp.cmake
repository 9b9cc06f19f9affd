# Writes the site's sw.js with the build's name (a hash of every file the
# service worker keeps, so that any change makes a new build) and each file's
# own SHA-256, which the worker checks what it keeps against.
#   cmake -DSITE=... -DSOURCE=web/sw.js -P web/stamp.cmake
set(files index.html page.css page.js manifest.webmanifest privacy.html crossbar.js crossbar.wasm
    crossbar.data icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
set(all "")
set(CROSSBAR_FILES "{\n")
foreach(f ${files})
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND all "${h}")
  string(APPEND CROSSBAR_FILES "  \"${f}\": \"${h}\",\n")
  # The site's root address is its index page.
  if(f STREQUAL "index.html")
    string(APPEND CROSSBAR_FILES "  \"./\": \"${h}\",\n")
  endif()
endforeach()
string(APPEND CROSSBAR_FILES "}")
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 CROSSBAR_BUILD)
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
file(WRITE "${SITE}/build.txt" "${CROSSBAR_BUILD}\n")
