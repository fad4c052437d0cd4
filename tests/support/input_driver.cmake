# A Qt input plugin for tests that drive a built program from outside: loaded through
# QT_QPA_GENERIC_PLUGINS=zadinput with QT_PLUGIN_PATH naming the folder above its "generic" one,
# it clicks, types and grabs the program's skinned controls as a script says. The program holds no
# test code: it only loads the plugins Qt's environment names. A tree without the tests builds it
# for scripts/bench-startup.sh, which logs in and opens tables through it.
if(NOT TARGET zad_test_input_driver)
add_library(zad_test_input_driver MODULE "${CMAKE_CURRENT_LIST_DIR}/input_driver/input_driver_plugin.cpp")
target_compile_options(zad_test_input_driver PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_input_driver PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Quick Qt5::Test)
set_target_properties(zad_test_input_driver PROPERTIES
  AUTOMOC ON
  PREFIX "lib"
  LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/test-plugins/generic")
endif()
