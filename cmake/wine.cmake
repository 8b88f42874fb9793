# The programs of a cross build for Windows (cmake/mingw-w64-x86_64.cmake) run under wine: in a
# prefix of the build's own, without wine's messages, its installers of .NET and a browser, or a
# display. Such a program sees the host's files on drive Z:, so the paths given to it are written
# so: vorn_run_path(OUT PATH) gives PATH as the programs of this build see it. Included by the top
# CMakeLists.txt.
set(VORN_RUN_PATH_PREFIX "")
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  set(VORN_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY WINEPREFIX=${VORN_WINEPREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${CMAKE_CROSSCOMPILING_EMULATOR})
  set(VORN_RUN_PATH_PREFIX "Z:")
endif()
function(vorn_run_path out path)
  set(${out} "${VORN_RUN_PATH_PREFIX}${path}" PARENT_SCOPE)
endfunction()
