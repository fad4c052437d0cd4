# Scripted room of game servers on loopback, for the wire tests of the data model and the
# application core. Only tests may link it: zad_shipped_program(<target>) marks a program, and
# configuring fails when a marked program links zad_test_game_room, directly or through its
# dependencies (cmake/ShippedPrograms.cmake).
add_library(zad_test_game_room ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/game_room.cpp")
target_include_directories(zad_test_game_room PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_game_room PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_game_room PRIVATE OPENSSL_API_COMPAT=10101)
target_link_libraries(zad_test_game_room PUBLIC
  zad_protocol_framing zad_protocol_catalogue zad_protocol_core zad_test_clock zad_test_certs OpenSSL::SSL
  OpenSSL::Crypto Threads::Threads)

# The self-tests, in a tree that builds the tests; the local room uses the library alone.
if(ZAD_BUILD_TESTS)

# zad_shipped_program and its link check live in cmake/ShippedPrograms.cmake, so that a
# configure without tests knows them too. The check refusing a program that links the room:
add_test(NAME shipped_program_guard
  COMMAND "${CMAKE_COMMAND}" -DPROJECT_ROOT=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/shipped_guard
          -DGENERATOR=${CMAKE_GENERATOR} -P "${CMAKE_CURRENT_LIST_DIR}/shipped_guard/check.cmake")

# The client side of the room's self-tests and of the scripts built on it.
add_library(zad_test_room_client STATIC "${CMAKE_CURRENT_LIST_DIR}/room_client.cpp")
target_include_directories(zad_test_room_client PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_room_client PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_room_client PUBLIC
  zad_test_game_room zad_protocol_framing zad_protocol_core zad_base_net zad_test_certs GTest::gtest)
endif()
