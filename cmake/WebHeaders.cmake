# Emscripten looks for headers in its own system root only: the header-only libraries the browser
# build takes from Debian (nlohmann-json3-dev, libstb-dev) are copied into the build tree.
set(DRESSUP_WEB_HEADERS ${PROJECT_BINARY_DIR}/host_headers)
foreach(header /usr/include/nlohmann/json.hpp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h
               /usr/include/stb/stb_vorbis.h)
    if(NOT EXISTS ${header})
        message(FATAL_ERROR "the browser build needs ${header} (scripts/web.sh installs it)")
    endif()
endforeach()
file(COPY /usr/include/nlohmann DESTINATION ${DRESSUP_WEB_HEADERS})
file(COPY /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h DESTINATION ${DRESSUP_WEB_HEADERS}/stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${DRESSUP_WEB_HEADERS})
# Thrown content errors are caught (the JSON reader), so exceptions are on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 finds the coroutine types under std::experimental (platform/compat/coroutine.h) and says
# that this goes away in clang 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)
