# What every golfhost check script starts with: a fresh WORKDIR and DATA, one run of SCRIPT
# in HOST with the options given (leaving code, out and err), fail() to collect what is wrong
# into failed, and the exit code checked.
macro(run_host_check)
  file(REMOVE_RECURSE "${WORKDIR}" "${DATA}")
  file(MAKE_DIRECTORY "${WORKDIR}")
  execute_process(COMMAND "${HOST}" run "${SCRIPT}" ${ARGN} --data "${DATA}"
    WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(failed "")
  if(NOT code EQUAL 0)
    fail("exit code ${code}")
  endif()
endmacro()

macro(fail text)
  string(APPEND failed "${text}\n")
endmacro()
