# Scripted plain TCP peer on loopback, and the script runner the other peers share.
add_library(zad_test_tcp ${ZAD_LIBRARY_KIND}
  "${CMAKE_CURRENT_LIST_DIR}/peer_script.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/tcp_peer.cpp")
target_include_directories(zad_test_tcp PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_tcp PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_tcp PUBLIC Threads::Threads)
