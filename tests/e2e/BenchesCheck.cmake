# Runs data/demo/benches.host as the benches' acceptance check: the four bench scenes load,
# the divot board and the gallery are drawn, and the image tools write their pictures to the
# data folder with their log lines. Arguments: HOST, PNGSTAT, SCRIPT, WORKDIR, DATA.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/HostCheck.cmake")
run_host_check()
if(err MATCHES "\\[Error\\]")
  fail("an error was logged")
endif()

function(pngstat outVar)
  execute_process(COMMAND "${PNGSTAT}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE answer ERROR_VARIABLE problem)
  if(NOT rc EQUAL 0)
    set(answer "failed: ${problem}")
  endif()
  string(STRIP "${answer}" answer)
  if(answer MATCHES "^([0-9]+) of [0-9]+$")
    set(answer "${CMAKE_MATCH_1}")  # a count: the matching pixels alone
  endif()
  set(${outVar} "${answer}" PARENT_SCOPE)
endfunction()

# Pictures of the board and the gallery; the board has sand-coloured cells (the Bunker
# column) and turf-coloured ones.
foreach(picture benches-divots.png benches-gallery.png)
  pngstat(size size "${WORKDIR}/${picture}")
  if(NOT size STREQUAL "1280x720")
    fail("${picture}: ${size}")
  endif()
endforeach()
pngstat(sand count "${WORKDIR}/benches-divots.png" 178,158,112 40)
if(NOT sand MATCHES "^[0-9]+$" OR sand LESS 500)
  fail("divot board: ${sand} sand-coloured pixels")
endif()

# The contour glow: saved with its log line; the rings stay green, the ground beside them glows.
set(contour "${DATA}/benches/contour_gradient.png")
if(NOT err MATCHES "\\[Info\\] Image processed and saved to benches/contour_gradient.png")
  fail("no \"Image processed and saved to\" line")
endif()
pngstat(size size "${contour}")
if(NOT size STREQUAL "256x256")
  fail("contour picture: ${size}")
endif()
pngstat(rings count "${contour}" 0,255,0 25)
pngstat(glow count "${contour}" 20,160,20 60)
pngstat(ground count "${contour}" 38,44,58 4)
if(NOT rings MATCHES "^[0-9]+$" OR rings LESS 500 OR NOT glow MATCHES "^[0-9]+$" OR glow LESS 2000
   OR NOT ground MATCHES "^[0-9]+$" OR ground LESS 300)
  fail("contour picture: ${rings} ring, ${glow} glowing and ${ground} plain ground pixels")
endif()

# The shadow capture: black where the camera saw blue, white elsewhere.
set(capture "${DATA}/CapturedTexture.png")
if(NOT err MATCHES "\\[Info\\] Texture saved to: [^\n]*CapturedTexture.png")
  fail("no \"Texture saved to:\" line")
endif()
pngstat(size size "${capture}")
pngstat(black count "${capture}" 0,0,0 0)
pngstat(white count "${capture}" 255,255,255 0)
if(NOT size STREQUAL "1024x1024" OR NOT black MATCHES "^[0-9]+$" OR black LESS 10000 OR NOT white MATCHES "^[0-9]+$"
   OR white LESS 100000)
  fail("captured texture: ${size}, ${black} black and ${white} white pixels")
else()
  math(EXPR total "${black} + ${white}")
  if(NOT total EQUAL 1048576)
    fail("captured texture has other colours than black and white")
  endif()
endif()

if(failed)
  message(FATAL_ERROR "benches check failed:\n${failed}\nstderr:\n${err}")
endif()
