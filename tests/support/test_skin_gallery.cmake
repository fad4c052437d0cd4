# The skin gallery (tests/support/gallery): a program of the tests, never linked into the client.
# It draws the dialogs and controls of a client skin on both back ends into PNG files with a
# summary; scripts/gallery.sh runs it on any skin. As a test it runs on the test skin and fails on
# a crash, a picture of one colour, a gap of the skin shown as text, a text shaped like a string
# key or a warning of Qt.
add_executable(zad_gallery "${CMAKE_CURRENT_LIST_DIR}/gallery/gallery.cpp")
target_include_directories(zad_gallery PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(zad_gallery PRIVATE zad_table_rummy zad_options zad_lobby_filters zad_lobby_shell zad_account zad_tournaments_dialogs zad_loader_program zad_web_cashier zad_web zad_history zad_services zad_gui zad_app zad_scl zad_config_core zad_base_xml zad::tinyxml
                      Qt5::Widgets Qt5::Quick Qt5::QuickWidgets Qt5::WebEngine)
target_compile_options(zad_gallery PRIVATE ${ZAD_WARNINGS})
add_dependencies(zad_gallery zad_test_skin_files)
# Each run is shared out between two processes (--part), each with a folder of its own.
foreach(part 1 2)
  add_test(NAME zad_gallery_test_skin.part${part}of2
           COMMAND zad_gallery "${ZAD_TEST_SKIN_DIR}/content" "${CMAKE_CURRENT_BINARY_DIR}/gallery-${part}"
                   --part ${part}/2 --check)
  set_tests_properties(zad_gallery_test_skin.part${part}of2 PROPERTIES TIMEOUT 300 ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_LIST_DIR}/fonts.conf")
endforeach()
# The default skin's windows drawn whole, with the same faults (a raw key among them) as the test
# skin's (its pictures are the gallery's to look at, scripts/gallery.sh). Its windows are larger:
# three processes, each under half a minute.
foreach(part 1 2 3)
  add_test(NAME zad_gallery_default_skin.part${part}of3
           COMMAND zad_gallery "${CMAKE_BINARY_DIR}/content" "${CMAKE_CURRENT_BINARY_DIR}/gallery-default-${part}"
                   --part ${part}/3 --check)
  set_tests_properties(zad_gallery_default_skin.part${part}of3 PROPERTIES TIMEOUT 300 ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_LIST_DIR}/fonts.conf")
endforeach()
# What the gallery stores stays in folders of its own (never the user's, never a part's beside it).
add_test(NAME zad_gallery_own_folders
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/gallery/own_folders_check.sh" $<TARGET_FILE:zad_gallery>
                 "${CMAKE_BINARY_DIR}/content")
set_tests_properties(zad_gallery_own_folders PROPERTIES TIMEOUT 120 ENVIRONMENT
                     "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_LIST_DIR}/fonts.conf")

# The README's pictures made again on the default skin and compared with the kept ones: a changed
# window or skin fails here until scripts/screenshots.sh has made them again.
add_executable(zad_picture_compare "${CMAKE_CURRENT_LIST_DIR}/picture_compare/picture_compare.cpp")
target_link_libraries(zad_picture_compare PRIVATE Qt5::Gui)
target_compile_options(zad_picture_compare PRIVATE ${ZAD_WARNINGS})
add_test(NAME zad_readme_screenshots
         COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/screenshots.sh" --check "${CMAKE_BINARY_DIR}")
set_tests_properties(zad_readme_screenshots PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# The comparison itself: a picture matches itself and not another one.
add_test(NAME zad_picture_compare_same
         COMMAND zad_picture_compare "${PROJECT_SOURCE_DIR}/docs/screenshots/table.png"
                 "${PROJECT_SOURCE_DIR}/docs/screenshots/table.png")
add_test(NAME zad_picture_compare_other
         COMMAND zad_picture_compare --tolerance 0 --per-mille 0 "${PROJECT_SOURCE_DIR}/docs/screenshots/question_box.png"
                 "${PROJECT_SOURCE_DIR}/docs/screenshots/table.png")
set_tests_properties(zad_picture_compare_other PROPERTIES WILL_FAIL TRUE)

