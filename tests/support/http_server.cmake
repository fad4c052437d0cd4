# Loopback HTTP/1.1 server for tests of HTTP clients (Qt-free).
add_library(zad_test_http ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/http_server.cpp")
target_include_directories(zad_test_http PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_http PRIVATE ${ZAD_WARNINGS})
target_link_libraries(zad_test_http PUBLIC zad_test_clock zad_base OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
target_compile_definitions(zad_test_http PRIVATE OPENSSL_API_COMPAT=10101)

