# The browser build's page, next to dressup.js and dressup.wasm in the build folder: index.html,
# and dressup.data, the content, the cooked art and sounds and the glyph atlas at the paths the
# game reads them from (/content, /cooked, /glyphs).
set(DRESSUP_GLYPHS_DIR "" CACHE PATH "the folder with the glyph atlas (dejavu.json, dejavu.png) cooked by dressup-glyphs")
if(NOT EXISTS ${DRESSUP_GLYPHS_DIR}/dejavu.json)
    message(FATAL_ERROR "DRESSUP_GLYPHS_DIR: no glyph atlas in '${DRESSUP_GLYPHS_DIR}' (scripts/web.sh cooks it)")
endif()
set_target_properties(dressup PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_options(dressup PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sDISABLE_EXCEPTION_CATCHING=0
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency] -lidbfs.js -lopenal
    "SHELL:--preload-file ${DRESSUP_CONTENT_DIR}@/content"
    "SHELL:--preload-file ${DRESSUP_COOKED_DIR}@/cooked"
    "SHELL:--preload-file ${DRESSUP_GLYPHS_DIR}@/glyphs"
    "SHELL:--exclude-file *.svg")
configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
