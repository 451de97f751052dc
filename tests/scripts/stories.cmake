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
