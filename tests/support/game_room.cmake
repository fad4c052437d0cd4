# Scripted room of game servers on loopback, for the wire tests of the data model and the
# application core. Only tests may link it: zad_shipped_program(<target>) marks a program, and
# configuring fails when a marked program links zad_test_game_room, directly or through its
# dependencies.
add_library(zad_test_game_room STATIC "${CMAKE_CURRENT_LIST_DIR}/game_room.cpp")
target_include_directories(zad_test_game_room PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_game_room PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_game_room PRIVATE OPENSSL_API_COMPAT=10101)
target_link_libraries(zad_test_game_room PUBLIC
  zad_protocol_framing zad_protocol_catalogue zad_protocol_core zad_test_clock zad_test_certs OpenSSL::SSL
  OpenSSL::Crypto Threads::Threads)

zad_test(zad_test_game_room_tests
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/game_room_test.cpp"
  DEPS zad_test_game_room zad_test_room_client zad_test_clock zad_test_ws zad_protocol_framing zad_base_net zad_base_xml zad_base
  OpenSSL::SSL)
target_compile_definitions(zad_test_game_room_tests PRIVATE OPENSSL_API_COMPAT=10101)

# Marks a shipped program; its links are checked once the whole project is configured.
function(zad_shipped_program target)
  set_property(GLOBAL APPEND PROPERTY ZAD_SHIPPED_PROGRAMS "${target}")
endfunction()

# True in out_var when `target` reaches `forbidden` through its link libraries.
function(zad_links_target target forbidden out_var)
  set(seen "")
  set(pending "${target}")
  set(found FALSE)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET "${current}")
      continue()
    endif()
    list(APPEND seen "${current}")
    if(current STREQUAL forbidden)
      set(found TRUE)
      break()
    endif()
    get_target_property(type "${current}" TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct "${current}" LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface "${current}" INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # Targets named inside generator expressions count too (the catalogue comes that way).
      if(link MATCHES "\\$<")
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)?" names "${link}")
        list(APPEND pending ${names})
      else()
        list(APPEND pending "${link}")
      endif()
    endforeach()
  endwhile()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(zad_check_shipped_programs)
  get_property(programs GLOBAL PROPERTY ZAD_SHIPPED_PROGRAMS)
  foreach(program IN LISTS programs)
    zad_links_target("${program}" zad_test_game_room links)
    if(links)
      message(FATAL_ERROR "${program} is a shipped program and links the test game room (zad_test_game_room)")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL zad_check_shipped_programs)

# The client side of the room's self-tests and of the scripts built on it.
add_library(zad_test_room_client STATIC "${CMAKE_CURRENT_LIST_DIR}/room_client.cpp")
target_include_directories(zad_test_room_client PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_room_client PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_room_client PUBLIC
  zad_test_game_room zad_protocol_framing zad_protocol_core zad_base_net zad_test_certs GTest::gtest)
