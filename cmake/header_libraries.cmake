# CLI11 and nlohmann_json, both headers only: found as installed packages, or in a cross build
# taken from the host (Debian's) through a folder of their own, since the host's include folder
# must not stand before the target's. Included by the top CMakeLists.txt.
if(CMAKE_CROSSCOMPILING)
  set(VORN_HOST_INCLUDE /usr/include CACHE PATH "Where the host keeps CLI11's and nlohmann_json's headers")
  set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
  foreach(folder CLI nlohmann)
    if(NOT EXISTS ${VORN_HOST_INCLUDE}/${folder})
      message(FATAL_ERROR "${VORN_HOST_INCLUDE}/${folder} is missing (install libcli11-dev and nlohmann-json3-dev)")
    endif()
    file(MAKE_DIRECTORY ${host_headers})
    file(CREATE_LINK ${VORN_HOST_INCLUDE}/${folder} ${host_headers}/${folder} SYMBOLIC)
  endforeach()
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                                                             ${host_headers})
else()
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json CONFIG REQUIRED)
endif()
