# Art is drawn as SVG in content/ and cooked to PNG in the build tree, at the same resource path:
# content/ui/button.svg becomes cooked/ui/button.png, which Resources finds as the sprite "ui/button".
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(DRESSUP_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(DRESSUP_COOKED_DIR ${PROJECT_BINARY_DIR}/cooked)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${DRESSUP_CONTENT_DIR}/*.svg)

set(cooked_art)
foreach(svg ${art_sources})
    file(RELATIVE_PATH rel ${DRESSUP_CONTENT_DIR} ${svg})
    string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
    set(png ${DRESSUP_COOKED_DIR}/${rel_png})
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
        COMMAND ${RSVG_CONVERT} --output ${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Cooking ${rel}"
        VERBATIM)
    list(APPEND cooked_art ${png})
endforeach()
add_custom_target(cook_art ALL DEPENDS ${cooked_art})
file(MAKE_DIRECTORY ${DRESSUP_COOKED_DIR})
