# Art is drawn as SVG in content/ and cooked to PNG in the build tree, at the same resource path:
# content/ui/button.svg becomes cooked/ui/button.png, which Resources finds as the sprite "ui/button".
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(DRESSUP_CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(DRESSUP_COOKED_DIR ${PROJECT_BINARY_DIR}/cooked)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${DRESSUP_CONTENT_DIR}/*.svg)

# The character's layers are cooked cropped to what they draw (x, y, width, height on their frame,
# measured by tools/art/make_rig.py, which places the skeletons' attachments to match).
set(crop_file ${DRESSUP_CONTENT_DIR}/Art/Character/crops.json)
set(crops "{}")
set(crop_depends)
if(EXISTS ${crop_file})
    set(crop_depends ${crop_file})
    file(READ ${crop_file} crops)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${crop_file})
endif()

set(cooked_art)
foreach(svg ${art_sources})
    file(RELATIVE_PATH rel ${DRESSUP_CONTENT_DIR} ${svg})
    string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
    string(REGEX REPLACE "\\.svg$" "" resource ${rel})
    set(png ${DRESSUP_COOKED_DIR}/${rel_png})
    get_filename_component(png_dir ${png} DIRECTORY)
    set(crop_args)
    string(JSON crop_x ERROR_VARIABLE no_crop GET "${crops}" "${resource}" 0)
    if(NOT no_crop)
        string(JSON crop_y GET "${crops}" "${resource}" 1)
        string(JSON crop_w GET "${crops}" "${resource}" 2)
        string(JSON crop_h GET "${crops}" "${resource}" 3)
        set(crop_args --left=-${crop_x} --top=-${crop_y} --page-width=${crop_w} --page-height=${crop_h})
    endif()
    # Stored unfiltered (tools/art/flat_png.cpp): the same pixels, decoded three times faster. The
    # browser's build leaves that out, since it narrows every picture to a palette after.
    set(flat_command)
    set(flat_depends)
    if(NOT EMSCRIPTEN)
        set(flat_command COMMAND $<TARGET_FILE:dressup-flatpng> ${png})
        set(flat_depends dressup-flatpng)
    endif()
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
        COMMAND ${RSVG_CONVERT} ${crop_args} --output ${png} ${svg}
        ${flat_command}
        DEPENDS ${svg} ${crop_depends} ${flat_depends}
        COMMENT "Cooking ${rel}"
        VERBATIM)
    list(APPEND cooked_art ${png})
endforeach()
add_custom_target(cook_art ALL DEPENDS ${cooked_art})
file(MAKE_DIRECTORY ${DRESSUP_COOKED_DIR})
