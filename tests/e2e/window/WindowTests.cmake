# golfhost's desktop windows on a virtual X screen (xvfb-run, xdotool): skipped where either
# is missing. The GL driver's JIT allocations stay out of the leak check, as for the other GL runs.
# One at a time: xvfb-run -a can hand two servers started together the same display number.
set(WINDOW_CHECKS ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME golfhost.window_mouse_and_keys
  COMMAND bash ${WINDOW_CHECKS}/run_in_xvfb.sh mouse_in_window.sh $<TARGET_FILE:golfhost>
    ${WINDOW_CHECKS}/ready.host ${CMAKE_CURRENT_BINARY_DIR}/window-input)
add_test(NAME golfhost.window_pictures
  COMMAND bash ${WINDOW_CHECKS}/run_in_xvfb.sh windows_show_the_hole.sh $<TARGET_FILE:golfhost>
    ${CMAKE_CURRENT_BINARY_DIR}/window-pictures)
set_tests_properties(golfhost.window_mouse_and_keys golfhost.window_pictures PROPERTIES
  LABELS "e2e;gl" TIMEOUT 90 SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
