# The web build (preset `web`, emscripten): the game as a page in
# build-web/site, linked against the libraries scripts/web-libs built from
# Debian's sources into CROSSBAR_WEB_PREFIX.
set(CROSSBAR_WEB_PREFIX "$ENV{CROSSBAR_WEB_PREFIX}" CACHE PATH
    "The libraries built by scripts/web-libs (it prints the folder)")
if(NOT EXISTS "${CROSSBAR_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No web libraries in '${CROSSBAR_WEB_PREFIX}': run scripts/web")
endif()
set(prefix "${CROSSBAR_WEB_PREFIX}")
enable_testing()

# nlohmann/json is headers only: Debian's own, seen through a folder of its
# own so that no other host header is.
set(CROSSBAR_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${CROSSBAR_WEB_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${CROSSBAR_WEB_INCLUDE}/nlohmann" SYMBOLIC)

add_library(crossbar_web_libs INTERFACE)
target_include_directories(crossbar_web_libs SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/web/include" "${CROSSBAR_WEB_INCLUDE}" "${prefix}/include"
  "${prefix}/include/SDL2"
  "${prefix}/include/cairo" "${prefix}/include/freetype2" "${prefix}/include/harfbuzz")
target_link_libraries(crossbar_web_libs INTERFACE
  "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libSDL2_image.a" "${prefix}/lib/libSDL2.a"
  "${prefix}/lib/libharfbuzz.a" "${prefix}/lib/libfreetype.a" "${prefix}/lib/libcairo.a"
  "${prefix}/lib/libpixman-1.a" "${prefix}/lib/libpng16.a" "${prefix}/lib/libz.a")
# The game catches exceptions (a damaged file is read as far as it goes).
target_compile_options(crossbar_web_libs INTERFACE -fexceptions)
target_link_options(crossbar_web_libs INTERFACE -fexceptions)

# A browser test (node SCRIPT ARGS...) in each engine: NAME in chromium,
# NAME_firefox and NAME_webkit in the others. In ARGS, @ENGINE@ is "" for
# chromium and "-firefox" or "-webkit" for the others (screenshots' names).
function(crossbar_web_test name script)
  foreach(engine chromium firefox webkit)
    if(engine STREQUAL "chromium")
      set(test ${name})
      set(suffix "")
    else()
      set(test ${name}_${engine})
      set(suffix "-${engine}")
    endif()
    string(REPLACE "@ENGINE@" "${suffix}" args "${ARGN}")
    add_test(NAME ${test} COMMAND node "${script}" ${args})
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS ${engine}
                         ENVIRONMENT "CROSSBAR_WEB_ENGINE=${engine}")
  endforeach()
endfunction()

function(crossbar_web_site)
  set(site "${CMAKE_BINARY_DIR}/site")
  add_executable(crossbar app/web/WebMain.cpp)
  target_link_libraries(crossbar PRIVATE crossbar_app)
  set_target_properties(crossbar PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  # The fonts the game draws with, cut down to what it shows and packed at the
  # system fonts' paths, where it looks for them. The colour emoji font keeps
  # the emoji the game can show (from 11 MB to a few hundred kB).
  set(emoji_font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
  set(emoji_subset "${CMAKE_BINARY_DIR}/fonts/NotoColorEmoji.ttf")
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json"
       "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/scenes/*.cpp"
       "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/engine/*.h"
       "${CMAKE_SOURCE_DIR}/app/*.cpp")
  add_custom_command(OUTPUT "${emoji_subset}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/subset-emoji.py" "${emoji_font}"
            "${emoji_subset}" ${texts}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/subset-emoji.py" "${emoji_font}" ${texts} VERBATIM)
  # The text faces, cut down to the characters the game writes (Lato) and to
  # those Lato lacks (DejaVu); a text with a character no font has fails here.
  set(lato /usr/share/fonts/truetype/lato)
  set(dejavu /usr/share/fonts/truetype/dejavu)
  set(face_pairs "${lato}/Lato-Semibold.ttf:${dejavu}/DejaVuSans.ttf"
                 "${lato}/Lato-Black.ttf:${dejavu}/DejaVuSans-Bold.ttf")
  set(text_fonts "${lato}/Lato-Semibold.ttf" "${lato}/Lato-Black.ttf" "${dejavu}/DejaVuSans.ttf"
                 "${dejavu}/DejaVuSans-Bold.ttf")
  set(text_subsets)
  foreach(font ${text_fonts})
    get_filename_component(name "${font}" NAME)
    list(APPEND text_subsets "${CMAKE_BINARY_DIR}/fonts/${name}")
  endforeach()
  add_custom_command(OUTPUT ${text_subsets}
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/subset-fonts.py" "${CMAKE_BINARY_DIR}/fonts"
            "${emoji_subset}" ${face_pairs} -- ${texts}
    DEPENDS "${CMAKE_SOURCE_DIR}/web/subset-fonts.py" "${emoji_subset}" ${text_fonts} ${texts}
    VERBATIM)
  add_custom_target(crossbar_font_subsets DEPENDS "${emoji_subset}" ${text_subsets})
  add_dependencies(crossbar crossbar_font_subsets)
  # (SHELL: keeps CMake from merging the repeated option.)
  set(packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
             "SHELL:--preload-file ${emoji_subset}@${emoji_font}")
  foreach(font ${text_fonts})
    get_filename_component(name "${font}" NAME)
    list(APPEND packed "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/${name}@${font}")
  endforeach()
  target_link_options(crossbar PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -sFORCE_FILESYSTEM=1
    # The saves' store in the page's IndexedDB, one record per file.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/WebSaves.js"
    # The data file is left as it is: a server's gzip makes it smaller than
    # emscripten's LZ4 packing did (which gzip could then hardly shrink).
    -sEXPORTED_RUNTIME_METHODS=ccall,FS -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # SDL's renderer draws with core WebGL only: enabling every extension the
    # browser offers (a round trip each) cost 25-35 ms of every start.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # What SDL's sound and timers call in the page's script (the names start
    # with "$", kept out of the build tool's reach in a file).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    ${packed})
  string(REPLACE ";" "\\;" deps
         "${assets};${emoji_subset};${text_subsets};${CMAKE_SOURCE_DIR}/engine/platform/web/WebSaves.js")
  set_target_properties(crossbar PROPERTIES LINK_DEPENDS "${deps}")
  # The page around the game, its icons (drawn by the desktop build's
  # crossbar_icon, from the game's own ball recipe) and its service worker,
  # named after the build.
  set(CROSSBAR_ICON_TOOL "" CACHE FILEPATH "The desktop build's crossbar_icon (scripts/web sets it)")
  if(NOT EXISTS "${CROSSBAR_ICON_TOOL}")
    message(FATAL_ERROR "No crossbar_icon at '${CROSSBAR_ICON_TOOL}': run scripts/web")
  endif()
  set(icons "${site}/icons/icon-192.png" "${site}/icons/icon-512.png"
            "${site}/icons/icon-maskable-512.png")
  # Recompressed by Debian's zopflipng: the same pixels, a quarter fewer bytes.
  find_program(CROSSBAR_ZOPFLIPNG zopflipng REQUIRED)
  set(draw_icons COMMAND ${CMAKE_COMMAND} -E make_directory "${site}/icons")
  foreach(icon "192;icon-192" "512;icon-512" "--maskable;512;icon-maskable-512")
    list(POP_BACK icon name)
    list(APPEND draw_icons
      COMMAND "${CROSSBAR_ICON_TOOL}" ${icon} "${site}/icons/${name}.png"
      COMMAND "${CROSSBAR_ZOPFLIPNG}" -y "${site}/icons/${name}.png"
              "${site}/icons/${name}.png")
  endforeach()
  add_custom_command(OUTPUT ${icons} ${draw_icons} DEPENDS "${CROSSBAR_ICON_TOOL}" VERBATIM)
  set(pages)
  foreach(page index.html page.js page.css manifest.webmanifest)
    add_custom_command(OUTPUT "${site}/${page}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${page}" "${site}/${page}"
      DEPENDS "${CMAKE_SOURCE_DIR}/web/${page}" VERBATIM)
    list(APPEND pages "${site}/${page}")
  endforeach()
  # The privacy page, beside the game, made from the privacy text that ships with it.
  add_custom_command(OUTPUT "${site}/privacy.html"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/privacy-page.py"
            "${CMAKE_SOURCE_DIR}/docs/privacy.md" "${site}/privacy.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/privacy-page.py" "${CMAKE_SOURCE_DIR}/docs/privacy.md"
    VERBATIM)
  list(APPEND pages "${site}/privacy.html")
  add_custom_command(OUTPUT "${site}/sw.js" "${site}/build.txt"
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js
            -P "${CMAKE_SOURCE_DIR}/web/stamp.cmake"
    DEPENDS crossbar ${pages} ${icons} "${CMAKE_SOURCE_DIR}/web/sw.js"
            "${CMAKE_SOURCE_DIR}/web/stamp.cmake"
    VERBATIM)
  add_custom_target(crossbar_site ALL DEPENDS "${site}/sw.js" ${pages} ${icons})
  add_custom_command(TARGET crossbar_site POST_BUILD
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/size-report.py" "${site}" VERBATIM)

  # The browser tests: the page at a phone's size in each engine.
  set(tests "${CMAKE_SOURCE_DIR}/tests/web")
  # What the other tests take from the engine, on a small page of its own.
  crossbar_web_test(web_engine "${tests}/engine.mjs")
  crossbar_web_test(web_play "${tests}/play.mjs" "${site}" "${CMAKE_BINARY_DIR}/web-phone@ENGINE@.png")
  crossbar_web_test(web_driver_parity "${tests}/parity.mjs" "${site}" "${CMAKE_SOURCE_DIR}/build/crossbar")
  crossbar_web_test(web_faults "${tests}/faults.mjs" "${site}")
  crossbar_web_test(web_app "${tests}/app.mjs" "${site}" "${CMAKE_BINARY_DIR}/web-landscape@ENGINE@.png")
  # A backup carried desktop -> page -> desktop, byte for byte.
  crossbar_web_test(web_backup "${tests}/backup.mjs" "${site}" "${CMAKE_SOURCE_DIR}/build/crossbar")
  # The saves' own store, one page at a time, and the page's edges.
  crossbar_web_test(web_saves "${tests}/saves.mjs" "${site}")
  crossbar_web_test(web_tabs "${tests}/tabs.mjs" "${site}")
  crossbar_web_test(web_edges "${tests}/edges.mjs" "${site}" "${CMAKE_SOURCE_DIR}/build/crossbar")
  # The first download stays within its budget.
  add_test(NAME web_size COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/size-report.py" --check "${site}")
endfunction()

# The floor page the web start and the fades are measured against
# (bench/web_bench.mjs): one SDL2 frame, or a fade of one cached picture,
# built with the same emscripten, SDL and WebGL settings as the game, in
# build-web/floor.
function(crossbar_web_floor)
  set(floor "${CMAKE_BINARY_DIR}/floor")
  add_executable(crossbar_web_floor bench/web_floor/WebFloor.cpp)
  target_include_directories(crossbar_web_floor SYSTEM PRIVATE "${CROSSBAR_WEB_PREFIX}/include/SDL2")
  target_link_libraries(crossbar_web_floor PRIVATE "${CROSSBAR_WEB_PREFIX}/lib/libSDL2.a")
  target_link_options(crossbar_web_floor PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  set_target_properties(crossbar_web_floor PROPERTIES OUTPUT_NAME floor SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY "${floor}")
  set(pages)
  foreach(page index.html sw.js)
    add_custom_command(OUTPUT "${floor}/${page}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/bench/web_floor/${page}" "${floor}/${page}"
      DEPENDS "${CMAKE_SOURCE_DIR}/bench/web_floor/${page}" VERBATIM)
    list(APPEND pages "${floor}/${page}")
  endforeach()
  add_custom_target(crossbar_web_floor_page ALL DEPENDS ${pages} crossbar_web_floor)
endfunction()
