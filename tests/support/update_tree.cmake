# An update service's signed tree for tests and the local room (Qt-free).
add_library(zad_test_update_tree ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/update_tree.cpp")
target_include_directories(zad_test_update_tree PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_update_tree PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_update_tree PUBLIC zad_test_http zad::minizip OpenSSL::Crypto)
