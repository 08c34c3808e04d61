# Runs the layer check on the fixture tree upward/, whose every file but the
# allowed ones includes the library's main window where it may not, each in
# its own spelling: the check must fail and name each of them, and none of
# the allowed ones. Run as cmake -DCHECK=<CheckLayers.cmake> -P RefuseEverySpelling.cmake.
set(fixture "${CMAKE_CURRENT_LIST_DIR}/upward")
# File                       spelling of the include
set(refused
  ui/settings/Upward.h         # "main/MainForm.h"
  ui/settings/ThroughTheRoot.h # "ui/main/MainForm.h"
  ui/settings/Relative.h       # "../main/MainForm.h"
  ui/settings/Winding.h        # "../settings/../main/MainForm.h"
  ui/settings/Angled.h         # <main/MainForm.h>
  ui/settings/Indented.h       # an indented #include
  ui/settings/SpacedHash.h     # "#  include"
  player/Internals.h           # the player: "../ui/main/MainForm.h"
  player/tests/Internals.h     # the player's tests: <main/MainForm.h>
  host/Internals.h             # the demo host: "main/MainForm.h"
  bench/Internals.h)           # a benchmark of the loaded library
set(allowed
  ui/main/MainForm.h           # the main window includes the record below it
  bench/DialogBenchmark.cpp)   # a benchmark of the library's own code

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(faults "")
if(status EQUAL 0)
  list(APPEND faults "the check passed the fixture")
endif()
foreach(file IN LISTS refused)
  string(FIND "${output}" "\n    ${file} (" at)
  if(at EQUAL -1)
    list(APPEND faults "not refused: ${file}")
  endif()
endforeach()
foreach(file IN LISTS allowed)
  string(FIND "${output}" "\n    ${file} (" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "refused, though allowed: ${file}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${text}\nThe check said:\n${output}")
endif()
list(LENGTH refused count)
message(STATUS "The layer check refuses all ${count} spellings")
