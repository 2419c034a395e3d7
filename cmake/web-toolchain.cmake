# The web build: Debian's Emscripten, used as it comes (no ports are fetched).
# Its linker runs node tools that look for their modules here, at configure time ...
set(ENV{NODE_PATH} "/usr/share/nodejs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# ... and at link time too, when the configure step's environment is gone.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
