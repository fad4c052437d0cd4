# Hands as a game server plays them: a builder of the game-state messages of one hand and a
# reader of the hand fixtures in tests/fixtures/hands. Only tests link it.
add_library(zad_test_hands ${ZAD_LIBRARY_KIND}
  "${CMAKE_CURRENT_LIST_DIR}/hand_builder.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/hand_fixture.cpp")
target_include_directories(zad_test_hands PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_hands PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_hands PRIVATE
  "ZAD_HAND_FIXTURES_DIR=\"${PROJECT_SOURCE_DIR}/tests/fixtures/hands\"")
target_link_libraries(zad_test_hands PUBLIC
  zad_test_game_room zad_protocol_gamestate zad_protocol_records zad_protocol_catalogue zad_protocol_core)

