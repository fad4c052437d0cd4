# The temporary application home of tests/support/temporary_app_home.h (a header alone): its
# self-test, in a tree that builds the tests.
if(ZAD_BUILD_TESTS)
zad_test(zad_test_app_home_tests
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/temporary_app_home_test.cpp"
  DEPS zad_base Qt5::Core)
endif()
