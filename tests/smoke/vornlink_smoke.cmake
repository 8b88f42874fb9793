# vornlink as a user runs it, the Windows build under wine included: a Read from the simulated
# module into a file and onto standard output, that file dumped as JSON and built again; then a
# document whose bytes hold line ends and a Ctrl+Z (lines.json) built into a file and onto
# standard output, dumped and built again. Every file must be the same, byte for byte: standard
# output carries a frame file unchanged (in binary mode on Windows). lines.json is of version 1,
# its frame 10 the editor's frame 9, as dump numbers it.
#   cmake -DVORNLINK=PROGRAM -DRUN="EMULATOR|ARGS" -DLINES=lines.json -DWORK=FOLDER -P vornlink_smoke.cmake
# RUN is what runs the program (wine and its settings, '|' between the words), empty to run it
# as it is.
cmake_minimum_required(VERSION 3.24)
string(REPLACE "|" ";" run "${RUN}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${LINES} DESTINATION ${WORK})

# Runs vornlink with the arguments; fails the test unless it ends with status 0. With OUTPUT,
# standard output goes into that file.
function(vornlink)
  cmake_parse_arguments(arg "" "OUTPUT" "" ${ARGN})
  set(into OUTPUT_VARIABLE out)
  if(arg_OUTPUT)
    set(into OUTPUT_FILE ${WORK}/${arg_OUTPUT})
  endif()
  execute_process(COMMAND ${run} ${VORNLINK} ${arg_UNPARSED_ARGUMENTS} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status ${into} ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vornlink ${arg_UNPARSED_ARGUMENTS}: status ${status}\n${err}")
  endif()
endfunction()

function(expect_same a b)
  file(SHA256 ${WORK}/${a} first)
  file(SHA256 ${WORK}/${b} second)
  file(SIZE ${WORK}/${a} size)
  if(NOT first STREQUAL second OR NOT size EQUAL 24100)
    file(SIZE ${WORK}/${b} other)
    message(FATAL_ERROR "${a} (${size} bytes) and ${b} (${other} bytes) differ")
  endif()
endfunction()

vornlink(read --port sim --slot 0 -o read.frm)
vornlink(read --port sim --slot 0 -o - OUTPUT read-out.frm)
expect_same(read.frm read-out.frm)
vornlink(dump --json read.frm OUTPUT read.json)
vornlink(build read.json -o read-built.frm)
expect_same(read.frm read-built.frm)

vornlink(build lines.json -o lines.frm)
# The document is there for its line ends: the test means nothing without them.
file(READ ${WORK}/lines.frm bytes HEX)
foreach(byte 0a 0d 1a)
  string(REGEX MATCH "^(..)*${byte}" found "${bytes}")
  if(NOT found)
    message(FATAL_ERROR "lines.frm holds no byte ${byte}")
  endif()
endforeach()
vornlink(build lines.json -o - OUTPUT lines-out.frm)
expect_same(lines.frm lines-out.frm)
vornlink(dump --json lines.frm OUTPUT lines-dumped.json)
vornlink(build lines-dumped.json -o lines-built.frm)
expect_same(lines.frm lines-built.frm)
vornlink(dump lines.frm OUTPUT lines.txt)
file(STRINGS ${WORK}/lines.txt shown REGEX "^Frame 9: LINES")
if(NOT shown)
  message(FATAL_ERROR "dump lines.frm shows no frame 9")
endif()
message(STATUS "vornlink: read, dump, build and standard output give the same bytes")
