# The shared main() of the test programs.
add_library(zad_test_main STATIC "${CMAKE_CURRENT_LIST_DIR}/test_main.cpp")
target_link_libraries(zad_test_main PUBLIC GTest::gtest)
target_compile_definitions(zad_test_main PRIVATE "ZAD_TEST_DATA_DIR=\"${CMAKE_BINARY_DIR}/testdata\""
                           "ZAD_TEST_FONTS_CONF=\"${CMAKE_CURRENT_LIST_DIR}/fonts.conf\"")
