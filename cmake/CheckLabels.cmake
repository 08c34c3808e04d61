cmake_minimum_required(VERSION 3.20)
# Fails when a test of a build tree has no label that says what it runs on,
# or a label outside the list (README, "Tests"): run as
# cmake -DCTEST=<ctest> -DBUILD=<build tree> -P CheckLabels.cmake.
set(kinds headless qt library player package)
set(known ${kinds} slow)

if(NOT BUILD OR NOT CTEST)
  message(FATAL_ERROR "CheckLabels: BUILD and CTEST must be set")
endif()

# The tests that none of the kinds selects.
list(JOIN kinds "|" any_kind)
execute_process(COMMAND ${CTEST} -N -LE "^(${any_kind})$" WORKING_DIRECTORY "${BUILD}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "CheckLabels: ctest cannot list the tests of ${BUILD}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listing}")
set(unlabelled "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  list(APPEND unlabelled "${name}")
endforeach()

# Every label in use, one a line after "All Labels:".
execute_process(COMMAND ${CTEST} --print-labels WORKING_DIRECTORY "${BUILD}" OUTPUT_VARIABLE printed)
set(unknown "")
string(FIND "${printed}" "All Labels:" at)
if(at GREATER_EQUAL 0)
  string(SUBSTRING "${printed}" ${at} -1 printed)
  string(REPLACE "\n" ";" printed "${printed}")
  list(REMOVE_AT printed 0)
  foreach(label IN LISTS printed)
    string(STRIP "${label}" label)
    if(NOT label STREQUAL "" AND NOT label IN_LIST known)
      list(APPEND unknown "${label}")
    endif()
  endforeach()
endif()

if(unlabelled OR unknown)
  list(JOIN unlabelled ", " unlabelled)
  list(JOIN unknown ", " unknown)
  list(JOIN known ", " known)
  # Unwrapped, one fact a line.
  message(NOTICE "CheckLabels: tests with no label of what it runs on: ${unlabelled}\n"
                 "CheckLabels: labels outside the list: ${unknown}\n"
                 "CheckLabels: the list: ${known}")
  message(FATAL_ERROR "CheckLabels: refused")
endif()
