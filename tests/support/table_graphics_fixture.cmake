# A table's drawing data filled in code as the table graphics loader would fill it from a skin:
# a ten-seat layout with the test skin's card, seat, pot and chip pictures. Only tests link it.
add_library(zad_test_table_graphics ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/table_graphics_fixture.cpp")
target_include_directories(zad_test_table_graphics PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_table_graphics PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_table_graphics PUBLIC zad_table_graphics zad_test_skin zad_scl Qt5::Gui)
