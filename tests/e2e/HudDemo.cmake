# data/demo/hud.host: the range's trails and map markers, counted on the pictures with pngstat,
# and only the taps post anything after the shots.
# cmake -DHOST=golfhost -DPNGSTAT=pngstat -DSCRIPT=hud.host -DDATA=dir -DWORKDIR=dir -P HudDemo.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DATA}" "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
execute_process(COMMAND "${HOST}" run "${SCRIPT}" --frame-stamps --data "${DATA}"
  WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failed "")
if(NOT code EQUAL 0)
  string(APPEND failed "exit code ${code}\n")
endif()
if(err MATCHES "\\[Error\\]")
  string(APPEND failed "an error was logged\n")
endif()
# After the last shot's end: the tap's selection and deselection of the drive, then the stop.
if(NOT out MATCHES "\"TrainingModeShotProcessedEnd\"[^\n]*\n{\"name\":\"TrainingModeShotSelected\",\"type\":\"string\",\"value\":\"demo-session-1-shot-1\",[^\n]*\n{\"name\":\"TrainingModeShotDeselected\",\"type\":\"string\",\"value\":\"demo-session-1-shot-1\",[^\n]*\n{\"name\":\"TrainingModeDidStop\"[^\n]*\n$")
  string(APPEND failed "the notifications after the shots\n")
endif()

# picture|what|R,G,B|tolerance|X Y W H|at least N pixels, "<N" for fewer, "none" for no such pixel
set(drawn 300)
set(checks
  # Behind the tee, every ball at rest: the pulled drive (newest) opaque, the drive, the wedge,
  # the 7-iron and the slice faint.
  "hud-trails|newest opaque|130,24,149|15|550 150 30 200|${drawn}"
  "hud-trails|wedge faint|107,133,206|12|630 0 20 100|${drawn}"
  "hud-trails|7-iron faint|149,167,175|12|620 150 20 100|${drawn}"
  "hud-trails|slice faint|140,137,207|12|600 200 20 80|${drawn}"
  "hud-trails|drive faint|140,137,207|14|652 160 12 140|${drawn}"
  "hud-trails|a ball's tracer|250,200,20|60|600 100 80 480|none"
  # A limit of 2: the wedge and the 7-iron gone, the newest two as they were.
  "hud-trails-limit|newest opaque|130,24,149|15|550 150 30 200|${drawn}"
  "hud-trails-limit|slice faint|140,137,207|12|600 200 20 80|${drawn}"
  "hud-trails-limit|wedge|107,133,206|12|630 0 20 100|none"
  "hud-trails-limit|7-iron|149,167,175|12|620 150 20 100|none"
  "hud-trails-limit|drive|140,137,207|14|652 160 12 140|<100"
  # The wedge selected: opaque, the newest faint.
  "hud-trails-selected|wedge opaque|63,36,146|15|630 0 20 100|${drawn}"
  "hud-trails-selected|newest faint|143,142,209|12|550 150 30 200|${drawn}"
  "hud-trails-selected|newest opaque|130,24,149|15|550 150 30 200|none"
  # The summary's map: the five markers at the rests, the newest enlarged (its white face).
  "hud-markers|drive at 250 m|166,6,188|20|610 125 50 55|200"
  "hud-markers|slice|166,6,188|20|655 300 40 35|200"
  "hud-markers|pulled drive|166,6,188|20|580 320 50 50|200"
  "hud-markers|7-iron|240,190,20|40|620 515 35 35|200"
  "hud-markers|wedge|79,40,192|20|615 550 40 35|200"
  "hud-markers|newest enlarged|255,255,255|5|590 330 30 30|300"
  "hud-markers|drive not enlarged|255,255,255|5|620 140 30 30|none"
  # The tapped drive enlarged, the newest back to a ring.
  "hud-markers-tapped|drive enlarged|255,255,255|5|620 140 30 30|300"
  "hud-markers-tapped|newest not enlarged|255,255,255|5|590 330 30 30|none"
  # No markers with a limit of 0, nor with the shot data off.
  "hud-markers-none|drive ring|166,6,188|20|500 80 280 560|none"
  "hud-markers-none|7-iron ring|240,190,20|40|620 515 35 35|none"
  "hud-markers-off|drive ring|166,6,188|20|500 80 280 560|none"
  "hud-markers-off|7-iron ring|240,190,20|40|620 515 35 35|none")
foreach(check IN LISTS checks)
  string(REPLACE "|" ";" f "${check}")
  list(GET f 0 picture)
  list(GET f 1 what)
  list(GET f 2 colour)
  list(GET f 3 tolerance)
  list(GET f 4 rect)
  list(GET f 5 least)
  separate_arguments(rect)
  execute_process(COMMAND "${PNGSTAT}" count "${WORKDIR}/${picture}.png" ${colour} ${tolerance} ${rect}
    OUTPUT_VARIABLE answer RESULT_VARIABLE pcode)
  string(REGEX MATCH "^[0-9]+" n "${answer}")
  if(NOT pcode EQUAL 0)
    string(APPEND failed "${picture}: ${answer}\n")
  elseif(least STREQUAL "none" AND NOT n EQUAL 0)
    string(APPEND failed "${picture}: ${what}: ${n} pixels, expected none\n")
  elseif(least MATCHES "^<([0-9]+)$")
    if(NOT n LESS CMAKE_MATCH_1)
      string(APPEND failed "${picture}: ${what}: ${n} pixels, expected fewer than ${CMAKE_MATCH_1}\n")
    endif()
  elseif(NOT least STREQUAL "none" AND n LESS least)
    string(APPEND failed "${picture}: ${what}: ${n} pixels, expected at least ${least}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}--- stdout\n${out}\n--- stderr\n${err}")
endif()
