# The browser host: the program as WebAssembly with its JavaScript loader, for the page in web/
# (scripts/web.sh assembles the site). Included by the top-level CMakeLists.txt for
# QUORVATH_HOST=web, after the portable layers.

quorvath_layer(quorvath_web web quorvath_terminal quorvath_pc quorvath_console)
# With JavaScript exceptions, every call that may throw inside a frame with something to clean up
# leaves the .wasm for an invoke_* trampoline in JavaScript and comes back: in the terminal
# core's render of a screen these took two thirds of the program's time to its first title.
# The core, and the PC's rules below it, throw nothing and call nothing that throws (its output
# is the page's write), so they are built without exceptions; only a failed allocation could
# pass through them, as at any out-of-memory, without their frames' destructors.
target_compile_options(quorvath_terminal PRIVATE -fno-exceptions)

# The page downloads the program before it can show its title, so the program is built for the
# least size (-Oz, a further 1 KiB of gzip below -Os), optimised across its layers at the link,
# and without run-time type information, which it never asks for (what its exceptions need of it
# is still there): that takes a sixth off the .wasm as the page receives it (gzip). Its run to
# the title takes a few milliseconds either way, and a key's echo waits on the frame, not on it.
set(quorvath_web_optimisation -Oz -flto -fno-rtti)
foreach(layer quorvath_console quorvath_convert quorvath_flow quorvath_pc quorvath_terminal
    quorvath_web)
  target_compile_options(${layer} PRIVATE ${quorvath_web_optimisation})
endforeach()
target_compile_options(quorvath_pc PRIVATE -fno-exceptions)

# The list of functions that never wait, without its comments, as Emscripten reads it.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_never_waits.txt never_waits REGEX "^[^#]")
list(JOIN never_waits "\n" never_waits)
file(WRITE ${CMAKE_BINARY_DIR}/never_waits.txt "${never_waits}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/web_never_waits.txt)

set(quorvath_web_link_options
  ${quorvath_web_optimisation}
  # The program's waits (a key, a pause, the paced wait) give the page back its event loop and
  # resume on a key or a timer. No threads, so no SharedArrayBuffer and no cross-origin
  # isolation headers: any static file server will do.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never_waits.txt
  # A factory, createQuorvath(), instead of a program that starts by itself: the page starts
  # each run with ccall.
  -sMODULARIZE
  -sEXPORT_NAME=createQuorvath
  -sENVIRONMENT=web
  --no-entry
  -sEXPORTED_FUNCTIONS=_quorvath_run
  -sEXPORTED_RUNTIME_METHODS=ccall
  # What the page hands the module (web/program_runs.js), and the single file's own compile
  # (src/web/entry/inline_wasm.js): the loader reads nothing else from it, and is smaller so.
  -sINCOMING_MODULE_JS_API=[print,printErr,instantiateWasm]
  # The record files live in the page's record store (src/web/browser_files.h), so none of
  # Emscripten's file systems is needed.
  -sFILESYSTEM=0
  # The program allocates little, and rarely: the small allocator is enough.
  -sMALLOC=emmalloc
  -sALLOW_MEMORY_GROWTH
  -sEXIT_RUNTIME=0)

# quorvath.js with quorvath.wasm for the site, and the same program linked a second time with
# its .wasm inlined in its loader (quorvath_single_file.js) for the page that is one file,
# quorvath.html, which opens from a disk.
add_executable(quorvath src/web/entry/main.cpp)
add_executable(quorvath_single_file src/web/entry/main.cpp)
target_link_options(quorvath_single_file PRIVATE -sSINGLE_FILE
  --pre-js ${CMAKE_SOURCE_DIR}/src/web/entry/inline_wasm.js)
foreach(program quorvath quorvath_single_file)
  target_link_libraries(${program} PRIVATE quorvath_flow quorvath_web)
  target_compile_options(${program} PRIVATE ${quorvath_web_optimisation})
  target_link_options(${program} PRIVATE ${quorvath_web_link_options})
  set_target_properties(${program} PROPERTIES
    SUFFIX .js
    LINK_DEPENDS ${CMAKE_BINARY_DIR}/never_waits.txt)
  if(QUORVATH_RELEASE)
    quorvath_link_map(${program})
  endif()
endforeach()
set_property(TARGET quorvath_single_file APPEND PROPERTY
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/entry/inline_wasm.js)

# The page carries the project's version in its footer; scripts/web.sh copies this index.html.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
