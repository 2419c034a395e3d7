# Libraries of the web build. Emscripten may not look into /usr/include (glibc's headers would
# shadow its own), so the header-only libraries come in through a folder that holds only them,
# and pugixml is compiled from Debian's source package.

set(ET_WEB_SHIM "${CMAKE_BINARY_DIR}/shim-include")
file(MAKE_DIRECTORY "${ET_WEB_SHIM}")

find_path(ET_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(ET_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK "${ET_NLOHMANN_DIR}/nlohmann" "${ET_WEB_SHIM}/nlohmann" SYMBOLIC)
file(MAKE_DIRECTORY "${ET_WEB_SHIM}/stb")
file(CREATE_LINK "${ET_STB_DIR}/stb_image.h" "${ET_WEB_SHIM}/stb/stb_image.h" SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ET_WEB_SHIM}")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${ET_WEB_SHIM}/stb")

# pugixml: Debian ships no source with its -dev package; scripts/fetch-web-sources.sh gets the
# source package with apt-get into the build tree once.
set(ET_PUGIXML_DIR "${CMAKE_SOURCE_DIR}/build/web-sources/pugixml" CACHE PATH
    "Unpacked pugixml source (its src/ holds pugixml.cpp)")
if(NOT EXISTS "${ET_PUGIXML_DIR}/src/pugixml.cpp")
  execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/fetch-web-sources.sh"
                          "${CMAKE_SOURCE_DIR}/build/web-sources"
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0 OR NOT EXISTS "${ET_PUGIXML_DIR}/src/pugixml.cpp")
    message(FATAL_ERROR "no pugixml source in ${ET_PUGIXML_DIR}")
  endif()
endif()
add_library(et_pugixml STATIC "${ET_PUGIXML_DIR}/src/pugixml.cpp")
target_include_directories(et_pugixml SYSTEM PUBLIC "${ET_PUGIXML_DIR}/src")
target_compile_options(et_pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS et_pugixml)
