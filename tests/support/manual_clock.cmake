# The injectable clocks of base/clock.h moved by hand, for time-outs tested without sleeping.
add_library(zad_test_clock ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/manual_clock.cpp")
target_include_directories(zad_test_clock PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_clock PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_clock PUBLIC zad_base)

