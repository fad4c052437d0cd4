# The shared main() of the test programs.
add_library(zad_test_main STATIC "${CMAKE_CURRENT_LIST_DIR}/test_main.cpp")
target_link_libraries(zad_test_main PUBLIC GTest::gtest Qt5::Core)
target_include_directories(zad_test_main PRIVATE "${PROJECT_SOURCE_DIR}")
target_compile_definitions(zad_test_main PRIVATE "ZAD_TEST_DATA_DIR=\"${CMAKE_BINARY_DIR}/testdata\""
                           "ZAD_TEST_FONTS_CONF=\"${CMAKE_CURRENT_LIST_DIR}/fonts.conf\""
                           "ZAD_TEST_OUTPUT_DIR=\"${CMAKE_BINARY_DIR}/test-output/\"")
# One case's limit, below CTest's limit of the whole program (cmake/Project.cmake), so that a hang
# names its case; the thread checks run several times slower.
if(ZAD_TSAN)
  target_compile_definitions(zad_test_main PRIVATE ZAD_TEST_CASE_SECONDS=1800L)
else()
  target_compile_definitions(zad_test_main PRIVATE ZAD_TEST_CASE_SECONDS=600L)
endif()

if(ZAD_BUILD_TESTS)
zad_test(zad_test_main_tests
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/test_main_test.cpp"
  DEPS Qt5::Core Threads::Threads)
endif()
