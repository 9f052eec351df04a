# Makes OUT a packaged folder that links every entry of SOURCE but keeps an empty shaders
# folder: a host that takes its shaders from OUT finds none and says so.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/shaders")
file(GLOB entries RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(entry IN LISTS entries)
  if(NOT entry STREQUAL "shaders")
    file(CREATE_LINK "${SOURCE}/${entry}" "${OUT}/${entry}" SYMBOLIC)
  endif()
endforeach()
