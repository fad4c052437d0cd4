# Every external library comes from Debian's packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)

# TinyXML 1 ships no CMake package; Debian builds it with STL support.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(zad::tinyxml INTERFACE IMPORTED)
set_target_properties(zad::tinyxml PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TINYXML_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${TINYXML_LIBRARY}"
  INTERFACE_COMPILE_DEFINITIONS "TIXML_USE_STL")

pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
add_library(zad::minizip ALIAS PkgConfig::MINIZIP)
# The X server's own protocol: the forms ask it whether a compositing manager runs.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_library(zad::xcb ALIAS PkgConfig::XCB)

find_package(Qt5 5.15 REQUIRED COMPONENTS
  Core Gui Widgets Network Qml Quick QuickWidgets WebEngine WebEngineWidgets Multimedia Svg Positioning)

# QTest drives the controls' mouse input in the widget tests and in the local room's input driver,
# which every tree builds.
find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
if(ZAD_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZAD_BUILD_BENCH AND NOT ZAD_SANITIZE)
  find_package(benchmark REQUIRED)
  # Anchor libraries the benchmarks measure the project against; nothing else links them.
  pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
  add_library(zad::glib ALIAS PkgConfig::GLIB)
  # The message codec's anchor: a schema of the table record compiled by protoc.
  find_package(Protobuf REQUIRED)
endif()
