# What the tests of the layer checks share: a check run on a small tree, and
# the expectations on its output. The test sets _check (the script under
# test) before it includes this; _faults collects what did not hold.

set(_faults)

# Runs the check with the given -D arguments; its exit code and its output
# (standard output and errors) go to <out_rc> and <out_text>. A list value
# among the arguments keeps its semicolons escaped ("-DFOLDERS=a\;b").
function(_check_output out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${_check}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _o ERROR_VARIABLE _e)
  set(${out_rc} ${_rc} PARENT_SCOPE)
  set(${out_text} "${_o}${_e}" PARENT_SCOPE)
endfunction()

function(_expect text what)
  string(FIND "${text}" "${what}" _at)
  if(_at LESS 0)
    set(_faults "${_faults}\n  missing: ${what}" PARENT_SCOPE)
  endif()
endfunction()

function(_expect_not text what)
  string(FIND "${text}" "${what}" _at)
  if(NOT _at LESS 0)
    set(_faults "${_faults}\n  unexpected: ${what}" PARENT_SCOPE)
  endif()
endfunction()
