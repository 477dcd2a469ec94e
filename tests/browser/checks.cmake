# The web build's checks (browser_checks.mjs), a CTest test for each group, after one build of the
# web target (browser_build). Each drives Chromium hard, so they run alone.
set(browser_checks ${CMAKE_CURRENT_SOURCE_DIR}/browser_checks.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}
                   $<IF:$<BOOL:${DRESSUP_BROWSER_TEST}>,ON,OFF>)
add_test(NAME browser_build COMMAND ${browser_checks} --build)
set_tests_properties(browser_build PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 1800 LABELS browser
                     FIXTURES_SETUP browser_web_build)
# browser_play builds the same folder again, which finds nothing left to do.
set_tests_properties(browser_play PROPERTIES FIXTURES_REQUIRED browser_web_build)
foreach(group input save failures load fps leave)
    add_test(NAME browser_${group} COMMAND ${browser_checks} ${group})
    set_tests_properties(browser_${group} PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 300 LABELS browser
                         FIXTURES_REQUIRED browser_web_build)
endforeach()
