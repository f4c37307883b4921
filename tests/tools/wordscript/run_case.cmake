# Runs one script case and compares its outcome with the files beside it:
#   NAME.expected        what the script prints on stdout (absent: nothing)
#   NAME.expected_error  the error line on stderr; the run must then fail with status 1
# At least one of them must exist. Trailing line ends are not significant.
# Called as: cmake -DWORDSCRIPT=<tool> -DSCRIPT=<case.vbs> -DWORK_DIR=<dir> -P run_case.cmake
# (with -DEMULATOR=<wine> when the tool was built for another system).
get_filename_component(folder "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WLE)
set(expected_out_file "${folder}/${name}.expected")
set(expected_err_file "${folder}/${name}.expected_error")
if(NOT EXISTS "${expected_out_file}" AND NOT EXISTS "${expected_err_file}")
  message(FATAL_ERROR "${SCRIPT}: no ${name}.expected or ${name}.expected_error beside it")
endif()

# A fresh folder per case: it is the script's OutputDir() for the files it writes.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND ${EMULATOR} "${WORDSCRIPT}" "${SCRIPT}" WORKING_DIRECTORY "${WORK_DIR}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)

function(read_expected file result)
  set(text "")
  if(EXISTS "${file}")
    file(READ "${file}" text)
  endif()
  string(REGEX REPLACE "[\r\n]+$" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
read_expected("${expected_out_file}" expected_out)
read_expected("${expected_err_file}" expected_err)
string(REGEX REPLACE "[\r\n]+$" "" out "${out}")
string(REGEX REPLACE "[\r\n]+$" "" err "${err}")

set(problems "")
if(EXISTS "${expected_err_file}")
  if(NOT status EQUAL 1)
    string(APPEND problems "exit status ${status}, expected 1\n")
  endif()
  if(NOT err STREQUAL expected_err)
    string(APPEND problems "stderr differs\n--- expected\n${expected_err}\n--- actual\n${err}\n")
  endif()
elseif(NOT status EQUAL 0)
  string(APPEND problems "exit status ${status}, expected 0; stderr:\n${err}\n")
endif()
if(NOT out STREQUAL expected_out)
  string(APPEND problems "stdout differs\n--- expected\n${expected_out}\n--- actual\n${out}\n")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${SCRIPT}:\n${problems}")
endif()
