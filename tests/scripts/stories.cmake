# add_story_tests(RUNNER DIR): each DIR/*.story becomes a test of its own, run as
# RUNNER --headless --script FILE, plus the arguments of any "# args: ..." line in the script.
function(add_story_tests runner dir)
  file(GLOB stories CONFIGURE_DEPENDS ${dir}/*.story)
  foreach(story ${stories})
    get_filename_component(name ${story} NAME_WE)
    add_test(NAME story.${name}
             COMMAND ${CMAKE_COMMAND} -DRUNNER=${runner} -DSCRIPT=${story} -P ${CMAKE_SOURCE_DIR}/tests/scripts/run_story.cmake
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()
endfunction()

# add_story_rate_tests(RUNNER DIR NAME...): each DIR/NAME.story played at 30, 60, 120 and 144
# display frames a second must pass and print the same at every rate.
function(add_story_rate_tests runner dir)
  foreach(name ${ARGN})
    add_test(NAME story_rates.${name}
             COMMAND ${CMAKE_COMMAND} -DRUNNER=${runner} -DSCRIPT=${dir}/${name}.story -DRATES=30,60,120,144
                     -P ${CMAKE_SOURCE_DIR}/tests/scripts/run_story_rates.cmake
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endforeach()
endfunction()
