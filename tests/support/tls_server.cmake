# Loopback TLS server for the TLS socket tests and the peers built on it.
add_library(zad_test_tls ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/tls_server.cpp")
target_include_directories(zad_test_tls PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_tls PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_tls PRIVATE OPENSSL_API_COMPAT=10101)
target_link_libraries(zad_test_tls PUBLIC zad_test_tcp zad_test_certs OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
