# grove_add_gui_test(NAME source... [SCREEN WIDTHxHEIGHTxDEPTH]): a GoogleTest program
# of GUI tests. Each test process runs under an X server of its own, also where a display is
# set, so that tests running at the same time never share one.
find_program(XVFB Xvfb REQUIRED)
function(grove_add_gui_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCREEN" "")
  if(NOT arg_SCREEN)
    set(arg_SCREEN 1400x900x24)
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${PROJECT_SOURCE_DIR}/tests/support/wx_test_main.cpp)
  target_link_libraries(${name} PRIVATE grove_gui GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    GROVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GROVE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/with-display.sh)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT GROVE_TEST_SCREEN=${arg_SCREEN})
endfunction()
