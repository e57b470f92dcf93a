# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build/tests/host_tests[1]_include.cmake")
add_test([=[dos.test_calc]=] "/root/.pyenv/shims/python3" "-m" "unittest" "-v" "test_calc")
set_tests_properties([=[dos.test_calc]=] PROPERTIES  ENVIRONMENT "ZOLV_BUILD=/work/main/build" LABELS "dos" TIMEOUT "600" WORKING_DIRECTORY "/work/main/tests/dos" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;37;add_test;/work/main/tests/CMakeLists.txt;0;")
