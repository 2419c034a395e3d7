# The web build: Debian's Emscripten, used as it comes (no ports are fetched).
# Its compiler runs node tools that look for their modules here.
set(ENV{NODE_PATH} "/usr/share/nodejs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
