# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/tests/unit_tests[1]_include.cmake")
add_test([=[window.smoke]=] "/work/main/tests/window_smoke.sh" "/work/main/build/mimbelo" "/work/main/build/tests/window-out")
set_tests_properties([=[window.smoke]=] PROPERTIES  RUN_SERIAL "TRUE" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;23;add_test;/work/main/tests/CMakeLists.txt;0;")
