# The story and diary lines of the levels' tables are voiced by the build, in every language,
# beside the cooked art: the English line keyed "story_01_2" becomes
# cooked/Sound/EngConversation/story_01_2.ogg, a level's diary entry cooked/Sound/EngDiary/<key>.ogg,
# the French ones cooked/Sound/fr/Conversation/ and cooked/Sound/fr/Diary/
# (tools/audio/make_voices.py says which line goes where and in whose voice). The voice lists of
# the sound manager load the chosen language's by folder.
#
# The plan is made when CMake runs, and again whenever a table, a catalogue, a hand-made clip or
# the script changes. It rewrites the recipe of a clip only when the clip's text or voice changed,
# and each clip is its own build step depending on its recipe alone, so a rebuild remakes just
# those clips (and, with nothing changed, none); the clips of lines that went are deleted.
find_program(ESPEAK_NG espeak-ng REQUIRED)
find_program(SOX sox REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(voice_tool ${PROJECT_SOURCE_DIR}/tools/audio/make_voices.py)
set(voice_recipes ${PROJECT_BINARY_DIR}/voices)
file(GLOB voice_tables CONFIGURE_DEPENDS ${DRESSUP_CONTENT_DIR}/Localization/*/story*.po)
file(GLOB_RECURSE voice_catalogues CONFIGURE_DEPENDS ${DRESSUP_CONTENT_DIR}/*.levels.json)
file(GLOB voice_by_hand CONFIGURE_DEPENDS ${DRESSUP_CONTENT_DIR}/Sound/EngConversation/*
                                          ${DRESSUP_CONTENT_DIR}/Sound/EngDiary/*
                                          ${DRESSUP_CONTENT_DIR}/Sound/*/Conversation/*
                                          ${DRESSUP_CONTENT_DIR}/Sound/*/Diary/*)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${voice_tables} ${voice_catalogues} ${voice_tool})

execute_process(COMMAND ${Python3_EXECUTABLE} ${voice_tool} plan ${DRESSUP_CONTENT_DIR} ${DRESSUP_COOKED_DIR}
                        ${voice_recipes}
                OUTPUT_VARIABLE voice_plan RESULT_VARIABLE voice_failed)
if(voice_failed)
    message(FATAL_ERROR "make_voices.py could not plan the voices")
endif()

string(STRIP "${voice_plan}" voice_plan)
string(REPLACE "\n" ";" voice_plan "${voice_plan}")
set(cooked_voices)
foreach(entry ${voice_plan})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 clip)
    list(GET entry 1 recipe)
    file(RELATIVE_PATH rel ${DRESSUP_COOKED_DIR} ${clip})
    add_custom_command(
        OUTPUT ${clip}
        COMMAND ${Python3_EXECUTABLE} ${voice_tool} synth ${recipe} ${clip} --espeak ${ESPEAK_NG} --sox ${SOX}
        DEPENDS ${recipe}
        COMMENT "Voicing ${rel}"
        VERBATIM)
    list(APPEND cooked_voices ${clip})
endforeach()
add_custom_target(cook_voices ALL DEPENDS ${cooked_voices})
