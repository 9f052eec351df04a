# Writes the small unencrypted hole archives the inspect tests read into OUT:
# broken-draco.zip (good records, one ".drc" entry that is no Draco data) and
# no-doglegs.zip (a hole record the component cannot use).
cmake_minimum_required(VERSION 3.25)
set(holemap [[{"mapOffset": {"x": 10, "y": 0, "z": 20}, "mapSize": {"x": 40, "y": 5, "z": 60}}]])
set(hole [[{"GlobalId": 7, "HoleNumber": 3, "Doglegs": [{"GlobalId": 7, "Line": [{"X": 10, "Y": 80}]}],
 "TeeLocations": [{"Sets": [1], "X": 10, "Y": 25}], "Biome": "Grassland"}]])

function(make_archive name)
  set(folder "${OUT}/${name}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  set(files)
  foreach(pair IN LISTS ARGN)
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} file)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 content)
    file(WRITE "${folder}/${file}" "${content}")
    list(APPEND files "${file}")
  endforeach()
  file(REMOVE "${OUT}/${name}.zip")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}/${name}.zip" --format=zip ${files}
    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "could not write ${OUT}/${name}.zip")
  endif()
endfunction()

make_archive(broken-draco "Holemap.json=${holemap}" "hole.json=${hole}" "Broken.drc=DRACO but no mesh follows")
make_archive(no-doglegs "Holemap.json=${holemap}" [[hole.json={"GlobalId": 7, "TeeLocations": []}]])
