cmake_minimum_required(VERSION 3.20)
# Fails when a source includes a header it may not: run as
# cmake -DROOT=<source tree> -P CheckLayers.cmake (docs/DESIGN.md, "Layers").
# Every include line is read however it is spelt (indented, "#  include",
# quotes or angle brackets, "../" or a longer path) and resolved as the
# compiler resolves it: a quoted name first beside the including file, then
# along the include path. The rule is then asked of the folder of the header
# found, not of the spelling.

# The folders of the library from the top down; folders in one entry stand
# side by side and include none of each other.
set(tiers "ui/host" "ui/main" "ui/envconfig|ui/savefile" "ui/settings" "platform/win32" "platform/forms")
# The backends stand beside the behaviour: they include the platform layer only.
set(backend_includes "platform/win32" "platform/forms")
# The programs and their tests, and the folders they may include besides
# their own and the public headers in include/.
set(outside_scopes "player/tests" "player" "host" "bench")
set(outside_player "")
# The player's tests and benchmark may include the player's own headers, as
# a program's tests do.
set(outside_player/tests "tests/common" "tests/xtools" "player")
set(outside_host "")
set(outside_bench "tests/common" "tests/xtools" "player/tests" "player")
# The benchmarks of the library's own code, linked into them rather than
# loaded: they may include its inner headers too.
set(library_benchmarks "bench/DialogBenchmark.cpp" "bench/JoypadPollBenchmark.cpp" "bench/LibraryMain.cpp")
# Every folder that the build puts on some program's include path (the
# CMakeLists' target_include_directories); the repository root is on none.
set(include_path "include" "ui" "platform" "host" "player" "tests/common" "tests/headless" "tests/xtools" "player/tests")

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(index 0)
foreach(tier IN LISTS tiers)
  string(REPLACE "|" ";" members "${tier}")
  foreach(folder IN LISTS members)
    set(rank_${folder} ${index})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

# The header an include names, relative to ROOT: beside the including file
# (quoted names only), then along the include path. "ROOT:<name>" when only
# the repository root would find it, empty when nothing in the tree does (a
# system header).
function(resolve own include quoted out)
  set(candidates "")
  if(quoted)
    list(APPEND candidates "${own}")
  endif()
  list(APPEND candidates ${include_path})
  foreach(folder IN LISTS candidates)
    cmake_path(SET path NORMALIZE "${ROOT}/${folder}/${include}")
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      file(RELATIVE_PATH relative "${ROOT}" "${path}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  cmake_path(SET path NORMALIZE "${ROOT}/${include}")
  if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
    file(RELATIVE_PATH relative "${ROOT}" "${path}")
    set(${out} "ROOT:${relative}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Whether PATH lies in FOLDER or below it.
function(inside path folder out)
  string(FIND "${path}/" "${folder}/" at)
  if(at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The scope whose rule applies to SOURCE: a folder of the library, or one of
# the programs' folders.
function(scope_of source out)
  get_filename_component(own "${source}" DIRECTORY)
  if(source MATCHES "^(ui|platform)/")
    set(${out} "${own}" PARENT_SCOPE)
    return()
  endif()
  foreach(scope IN LISTS outside_scopes)
    inside("${own}" "${scope}" in)
    if(in)
      set(${out} "${scope}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Whether SOURCE, of SCOPE, may include the header TARGET (both relative to ROOT).
function(allowed source scope target out)
  get_filename_component(folder "${target}" DIRECTORY)
  set(${out} FALSE PARENT_SCOPE)
  inside("${folder}" "include" public)
  if(public OR folder STREQUAL scope)
    set(${out} TRUE PARENT_SCOPE)
  elseif(scope MATCHES "^platform/backend/")
    if(folder IN_LIST backend_includes)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  elseif(DEFINED rank_${scope})
    if(DEFINED rank_${folder} AND rank_${folder} GREATER rank_${scope})
      set(${out} TRUE PARENT_SCOPE)
    endif()
  else()
    foreach(permitted IN LISTS outside_${scope})
      inside("${folder}" "${permitted}" in)
      if(in)
        set(${out} TRUE PARENT_SCOPE)
      endif()
    endforeach()
    if(source IN_LIST library_benchmarks AND folder MATCHES "^(ui|platform)/")
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(patterns "")
foreach(folder ui platform player host bench)
  foreach(extension h cpp c)
    list(APPEND patterns "${ROOT}/${folder}/*.${extension}")
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${ROOT}" ${patterns})
list(SORT sources)
set(directive "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
set(violations "")
foreach(source IN LISTS sources)
  scope_of("${source}" scope)
  get_filename_component(own "${source}" DIRECTORY)
  file(STRINGS "${ROOT}/${source}" lines REGEX "${directive}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${directive}" matched "${line}")
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(include "${CMAKE_MATCH_2}")
    resolve("${own}" "${include}" ${quoted} target)
    if(target STREQUAL "")
      continue()
    endif()
    if(target MATCHES "^ROOT:(.*)")
      list(APPEND violations "${source} (${scope}) includes ${include} through the repository root, which is on no include path")
      continue()
    endif()
    allowed("${source}" "${scope}" "${target}" ok)
    if(NOT ok)
      get_filename_component(folder "${target}" DIRECTORY)
      list(APPEND violations "${source} (${scope}) includes ${include}, which is ${target} (${folder})")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that point upwards or sideways:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layers: ${count} files, every include points downwards")
