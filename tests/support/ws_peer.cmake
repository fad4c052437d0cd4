# Scripted WebSocket server on loopback (plain TCP or TLS) and the RFC 6455 wire helpers.
add_library(zad_test_ws ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/ws_peer.cpp")
target_include_directories(zad_test_ws PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_ws PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_ws PRIVATE OPENSSL_API_COMPAT=10101)
target_link_libraries(zad_test_ws PUBLIC zad_test_tls zad_test_tcp zad_test_certs OpenSSL::SSL OpenSSL::Crypto Threads::Threads)

