# Plays one story script headless at several display rates: cmake -DRUNNER=PROGRAM -DSCRIPT=FILE
# -DRATES=30,60,120,144 -P run_story_rates.cmake
# Passes only when it passes at every rate and prints exactly the same at each, since the book
# steps at 60 Hz whatever the display does.
include(${CMAKE_CURRENT_LIST_DIR}/story_args.cmake)
string(REPLACE "," ";" RATES "${RATES}")
set(first "")
foreach(hz ${RATES})
  execute_process(COMMAND ${RUNNER} --headless --script ${SCRIPT} --hz ${hz} ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "[0-9]+ passed, 0 failed\n$")
    message("${out}${err}")
    message(FATAL_ERROR "${SCRIPT} at ${hz} Hz: exit status ${status}")
  endif()
  if(first STREQUAL "")
    set(first "${out}")
    set(first_hz ${hz})
  elseif(NOT out STREQUAL first)
    message("at ${first_hz} Hz:\n${first}\nat ${hz} Hz:\n${out}")
    message(FATAL_ERROR "${SCRIPT}: at ${hz} Hz it prints otherwise than at ${first_hz} Hz")
  endif()
endforeach()
message("${first}")
