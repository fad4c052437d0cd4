# The offscreen scene test kit of the table scene tests: a recording table window host on both
# back ends, the ten-seat drawing data, holder dumps, grabs and a clock-driven animation driver.
add_library(zad_test_table_scene STATIC "${CMAKE_CURRENT_LIST_DIR}/table_scene_kit.cpp")
target_include_directories(zad_test_table_scene PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_table_scene PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_table_scene PUBLIC zad_table_scene zad_table_graphics zad_table_gamedata zad_gui zad_test_table_graphics zad_test_clock zad_test_skin
                      zad_scl GTest::gtest Qt5::Quick Qt5::QuickWidgets Qt5::Widgets)
