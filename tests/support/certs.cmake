# Test certificates, made with openssl into the build tree; none is kept in the repository.
set(ZAD_TEST_CERTS_DIR "${CMAKE_BINARY_DIR}/testdata/certs")
add_custom_command(
  OUTPUT "${ZAD_TEST_CERTS_DIR}/.stamp"
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/make-certs.sh" "${ZAD_TEST_CERTS_DIR}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/make-certs.sh"
  COMMENT "Making test certificates"
  VERBATIM)
add_custom_target(zad_test_certs_files DEPENDS "${ZAD_TEST_CERTS_DIR}/.stamp")

add_library(zad_test_certs ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/test_certs.cpp")
target_include_directories(zad_test_certs PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_certs PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_certs PRIVATE
  ZAD_TEST_CERTS_DIR="${ZAD_TEST_CERTS_DIR}"
  OPENSSL_API_COMPAT=10101)
target_link_libraries(zad_test_certs PUBLIC OpenSSL::SSL OpenSSL::Crypto)
add_dependencies(zad_test_certs zad_test_certs_files)
