# The room script: rules over a GameRoom that bring a client to a logged-in lobby (greeting,
# ConfigureClient from the documents in tests/fixtures/room, login, the lobby's first lists) and
# answer the lobby lists and the scripted tables with their hands. Test support only.
add_library(zad_test_room_script ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/room_script.cpp"
            "${CMAKE_CURRENT_LIST_DIR}/hand_archive.cpp")
target_include_directories(zad_test_room_script PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_room_script PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_room_script PRIVATE
  "ZAD_ROOM_FIXTURES_DIR=\"${PROJECT_SOURCE_DIR}/tests/fixtures/room\"")
target_link_libraries(zad_test_room_script PUBLIC
  zad_test_game_room zad_test_hands zad_test_http zad_protocol_gamestate zad_protocol_catalogue zad_protocol_records zad_protocol_core zad_config zad_base)

