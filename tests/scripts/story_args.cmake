# Sets `args` to the arguments of every "# args: ..." line in ${SCRIPT}.
file(STRINGS ${SCRIPT} arg_lines REGEX "^# args: ")
set(args)
foreach(line ${arg_lines})
  string(REGEX REPLACE "^# args: " "" line "${line}")
  separate_arguments(more UNIX_COMMAND "${line}")
  list(APPEND args ${more})
endforeach()
