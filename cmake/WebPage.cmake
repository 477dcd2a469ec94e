# The browser build's page, next to dressup.js and dressup.wasm in the build folder: index.html,
# and the content, the cooked art (its PNGs narrowed by tools/web/narrow_cooked.py) and sounds and
# the glyph atlas at the paths the game reads them from (/content, /cooked, /glyphs), in file
# packages (tools/web/packages.py): dressup.data, what the first frame and level 1 need, read in
# before the game starts, then music.data (the music, which a track waits for) and level-NN.data,
# what only level NN uses, read in while the player plays, and last unnamed.data (pictures no
# content names).
set(DRESSUP_GLYPHS_DIR "" CACHE PATH "the folder with the glyph atlas (dejavu.json, dejavu.png) cooked by dressup-glyphs")
if(NOT EXISTS ${DRESSUP_GLYPHS_DIR}/dejavu.json)
    message(FATAL_ERROR "DRESSUP_GLYPHS_DIR: no glyph atlas in '${DRESSUP_GLYPHS_DIR}' (scripts/web.sh cooks it)")
endif()
set_target_properties(dressup PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(PNGQUANT pngquant REQUIRED)
set(web_cooked ${PROJECT_BINARY_DIR}/cooked-web)
set(web_cooked_stamp ${PROJECT_BINARY_DIR}/cooked-web.stamp)
add_custom_target(web_narrow_cooked
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/narrow_cooked.py ${DRESSUP_COOKED_DIR} ${web_cooked}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_cooked_stamp}
    BYPRODUCTS ${web_cooked_stamp}
    COMMENT "Narrowing the cooked art's PNGs for the browser")
add_dependencies(web_narrow_cooked cook_art cook_voices)
# Runs every build; it repacks only a package whose files changed.
add_custom_target(web_packages ALL
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web/packages.py
            ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${DRESSUP_CONTENT_DIR} ${web_cooked} ${DRESSUP_GLYPHS_DIR}
            ${PROJECT_BINARY_DIR}
    COMMENT "Packing the content, the art and the sounds for the browser")
add_dependencies(web_packages web_narrow_cooked)
target_link_options(dressup PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sDISABLE_EXCEPTION_CATCHING=0
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile]
    -lidbfs.js -lopenal)
# The page and what it brings (sw.js, the icons and files.json are written by
# tools/web/page_files.py once the game is built; scripts/web.sh runs it).
foreach(page_file index.html page.js manifest.webmanifest)
    configure_file(${PROJECT_SOURCE_DIR}/web/${page_file} ${PROJECT_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
