# Runs one story script: cmake -DRUNNER=PROGRAM -DSCRIPT=FILE -P run_story.cmake
# Passes only when the script ran to its report line and every expectation held, so a book that
# ignores --script cannot pass by saying nothing.
include(${CMAKE_CURRENT_LIST_DIR}/story_args.cmake)
execute_process(COMMAND ${RUNNER} --headless --script ${SCRIPT} ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}")
endif()
if(NOT out MATCHES "[0-9]+ passed, 0 failed\n$")
  message(FATAL_ERROR "${SCRIPT}: the last line is not the report \"N passed, 0 failed\"")
endif()
