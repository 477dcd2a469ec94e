# The browser build's page, next to dressup.js and dressup.wasm in the build folder: index.html,
# and dressup.data, the content, the cooked art and sounds that the boot scene and level 1 need and
# the glyph atlas at the paths the game reads them from (/content, /cooked, /glyphs), and
# dressup-later.data (with its loader dressup-later.js), the later levels' story pictures and voices,
# which the page fetches once the game is drawing (tools/web/split_cooked.py makes both parts).
set(DRESSUP_GLYPHS_DIR "" CACHE PATH "the folder with the glyph atlas (dejavu.json, dejavu.png) cooked by dressup-glyphs")
if(NOT EXISTS ${DRESSUP_GLYPHS_DIR}/dejavu.json)
    message(FATAL_ERROR "DRESSUP_GLYPHS_DIR: no glyph atlas in '${DRESSUP_GLYPHS_DIR}' (scripts/web.sh cooks it)")
endif()
set_target_properties(dressup PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(PNGQUANT pngquant REQUIRED)
set(web_first ${PROJECT_BINARY_DIR}/cooked-first)
set(web_later ${PROJECT_BINARY_DIR}/cooked-later)
set(web_split_stamp ${PROJECT_BINARY_DIR}/cooked-split.stamp)
add_custom_target(web_split_cooked
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/split_cooked.py ${DRESSUP_COOKED_DIR} ${web_first} ${web_later}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_split_stamp}
    BYPRODUCTS ${web_split_stamp}
    COMMENT "Splitting the cooked art and voices into the first download and the later one")
add_dependencies(web_split_cooked cook_art cook_voices)
add_dependencies(dressup web_split_cooked)
set_property(TARGET dressup APPEND PROPERTY LINK_DEPENDS ${web_split_stamp})
find_program(EMSCRIPTEN_FILE_PACKAGER file_packager.py PATHS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools REQUIRED)
add_custom_target(web_later_package ALL
    COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_FILE_PACKAGER} ${PROJECT_BINARY_DIR}/dressup-later.data
            --preload ${web_later}@/cooked --js-output=${PROJECT_BINARY_DIR}/dressup-later.js
    DEPENDS ${web_split_stamp}
    COMMENT "Packing the later levels' pictures and voices (dressup-later.data)")
add_dependencies(web_later_package web_split_cooked)
target_link_options(dressup PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sDISABLE_EXCEPTION_CATCHING=0
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile,FS_unlink]
    -lidbfs.js -lopenal
    "SHELL:--preload-file ${DRESSUP_CONTENT_DIR}@/content"
    "SHELL:--preload-file ${web_first}@/cooked"
    "SHELL:--preload-file ${DRESSUP_GLYPHS_DIR}@/glyphs"
    "SHELL:--exclude-file *.svg")
# The page and what it brings (sw.js, the icons and files.json are written by
# tools/web/page_files.py once the game is built; scripts/web.sh runs it).
foreach(page_file index.html page.js manifest.webmanifest)
    configure_file(${PROJECT_SOURCE_DIR}/web/${page_file} ${PROJECT_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
