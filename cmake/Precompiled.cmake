# Precompiled headers: once the whole project is configured, every C++ target gets the standard
# library, Qt and GoogleTest headers that most of its files include, compiled once per kind of
# target and shared by all targets of that kind (REUSE_FROM).
#
# A kind is what a target links, through its libraries too: Qt Quick, Qt widgets or neither, and
# GoogleTest or not, and whether it is compiled as position-independent code (shared libraries,
# and everything on Qt, whose headers ask for -fPIC). GCC takes a precompiled header only from a
# compilation with the same code-generation flags; the header of a kind is made by a small target
# of its own (zad_pch_<kind>) that links exactly what the kind has in common, so that no target
# waits for another's build to start compiling. A header that does not fit is reported by GCC
# (-Winvalid-pch) and the compilation reads the headers as text instead: slower, never wrong.
#
# -DZAD_PCH=OFF builds without them; with -DZAD_UNITY=OFF as well (cmake/Unity.cmake), such a tree
# shows that every file includes what it uses.

# On by default: measured cold (empty cache, alone on 15 cores, 15 jobs), the sanitized tree's
# compile and link steps summed 10,269 s without them and 8,695 s with them (library files 3,593 ->
# 2,598 s, test files 6,103 -> 5,480 s; wall time 11:38 -> 9:59). Turning them on recompiles
# every file of a tree once. Set up for GCC alone: the compiler cache takes clang's headers only
# with flags of their own.
option(ZAD_PCH "Precompiled headers for the standard library, Qt and GoogleTest (GCC)" ON)
if(ZAD_PCH AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(STATUS "ZAD_PCH is for GCC; building without precompiled headers")
  set(ZAD_PCH OFF CACHE BOOL "" FORCE)
endif()

if(ZAD_PCH AND TARGET Qt5::Test)
  # Qt Test tells every file that uses it the build tree's absolute path (QT_TESTCASE_BUILDDIR, for
  # QFINDTESTDATA), which makes each checkout's compilations differ: a clone in another folder then
  # misses the shared compiler cache through the precompiled headers. No test finds its data that
  # way; each is given the folder it reads.
  get_target_property(zad_qt_test_defines Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER zad_qt_test_defines EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
  set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${zad_qt_test_defines}")
endif()

set(ZAD_PCH_PLAIN
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <deque>
  <exception> <functional> <iterator> <limits> <map> <memory> <mutex> <optional> <set> <sstream>
  <stdexcept> <string> <thread> <unordered_map> <utility> <vector>)
# The headers' macros reach every file of a kind: with <QApplication> in, qApp casts to QApplication
# even in a file that includes <QGuiApplication> only, so a file that means the GUI application
# writes qGuiApp.
set(ZAD_PCH_WIDGETS
  <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDir> <QtCore/QElapsedTimer> <QtCore/QEvent>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QMap> <QtCore/QObject>
  <QtCore/QPointer> <QtCore/QSettings> <QtCore/QString> <QtCore/QTemporaryDir> <QtCore/QTimer>
  <QtCore/QUrl> <QtCore/QVariant> <QtCore/QVector>
  <QtGui/QColor> <QtGui/QCursor> <QtGui/QFont> <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QKeyEvent>
  <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QWindow>
  <QtWidgets/QAbstractButton> <QtWidgets/QAction> <QtWidgets/QApplication> <QtWidgets/QDialog>
  <QtWidgets/QLabel> <QtWidgets/QLayout> <QtWidgets/QLineEdit> <QtWidgets/QMessageBox>
  <QtWidgets/QPushButton> <QtWidgets/QWidget>)
set(ZAD_PCH_QUICK
  <QtQml/QQmlComponent> <QtQml/QQmlContext> <QtQml/QQmlEngine> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
set(ZAD_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The Qt modules among the targets `target` links, through its libraries too, in `out`: a list of
# Qt5::Core, Qt5::Widgets, Qt5::Qml and Qt5::Quick. Each target's answer is kept, so the whole graph
# is walked once.
function(_zad_pch_qt target out)
  get_property(known GLOBAL PROPERTY _ZAD_PCH_QT_${target} SET)
  if(known)
    get_property(modules GLOBAL PROPERTY _ZAD_PCH_QT_${target})
    set(${out} ${modules} PARENT_SCOPE)
    return()
  endif()
  set(modules)
  if(target MATCHES "^Qt5::(Core|Widgets|Qml|Quick)$")
    list(APPEND modules ${target})
  endif()
  # A target is marked before its links are walked, so that a loop ends (the layering check names it).
  set_property(GLOBAL PROPERTY _ZAD_PCH_QT_${target} "")
  zad_target_links(${target} links)
  foreach(link IN LISTS links)
    if(TARGET "${link}")
      _zad_pch_qt("${link}" more)
      list(APPEND modules ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES modules)
  set_property(GLOBAL PROPERTY _ZAD_PCH_QT_${target} "${modules}")
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# The kind of `target` in `out`: "<level>[_test][_pic]" with level plain, widgets or quick; empty
# for a target that compiles no C++.
function(_zad_pch_kind target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  get_target_property(sources ${target} SOURCES)
  # A target with headers of its own, or none wanted, keeps them.
  get_target_property(own ${target} PRECOMPILE_HEADERS)
  get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
  if(imported OR NOT sources OR own OR reused OR disabled)
    return()
  endif()
  set(cxx FALSE)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      set(cxx TRUE)
      break()
    endif()
  endforeach()
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT cxx AND NOT automoc)
    return()
  endif()
  _zad_pch_qt(${target} modules)
  if(Qt5::Quick IN_LIST modules AND Qt5::Qml IN_LIST modules AND Qt5::Widgets IN_LIST modules)
    set(kind quick)
  elseif(Qt5::Widgets IN_LIST modules)
    set(kind widgets)
  else()
    set(kind plain)
  endif()
  get_target_property(direct ${target} LINK_LIBRARIES)
  if(GTest::gtest IN_LIST direct AND GTest::gmock IN_LIST direct)
    string(APPEND kind _test)
  endif()
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(type MATCHES "^(SHARED|MODULE)_LIBRARY$" OR pic OR Qt5::Core IN_LIST modules)
    string(APPEND kind _pic)
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The target that makes the precompiled header of `kind`, made on first use.
function(_zad_pch_owner kind out)
  set(owner zad_pch_${kind})
  set(${out} ${owner} PARENT_SCOPE)
  if(TARGET ${owner})
    return()
  endif()
  set(stub "${PROJECT_BINARY_DIR}/zad_pch/${kind}.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// Makes the precompiled header of the ${kind} targets (cmake/Precompiled.cmake).\n")
  endif()
  add_library(${owner} OBJECT "${stub}")
  set(headers ${ZAD_PCH_PLAIN})
  set(links)
  if(kind MATCHES "^(widgets|quick)")
    list(APPEND headers ${ZAD_PCH_WIDGETS})
    list(APPEND links Qt5::Core Qt5::Gui Qt5::Widgets)
  endif()
  if(kind MATCHES "^quick")
    list(APPEND headers ${ZAD_PCH_QUICK})
    list(APPEND links Qt5::Qml Qt5::Quick)
  endif()
  if(kind MATCHES "_test")
    list(APPEND headers ${ZAD_PCH_TEST})
    list(APPEND links GTest::gtest GTest::gmock)
  endif()
  if(kind MATCHES "_pic$")
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  # Made at the optimisation level of the targets of its kind (zad_precompile_headers).
  if(ZAD_CODE_OPTIMIZE AND NOT kind MATCHES "_test")
    target_compile_options(${owner} PRIVATE ${ZAD_CODE_OPTIMIZE})
  endif()
  target_link_libraries(${owner} PRIVATE ${links})
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# A target whose files declare no Qt object still gets the moc's file of all its objects, empty: a
# tenth of a second to compile, seconds with a precompiled header to load, so it goes without. The
# moc reads a file's header of the same name too; a declaration this misses costs time, never
# correctness.
function(_zad_pch_skip_empty_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      return()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    get_filename_component(stem "${path}" NAME_WLE)
    get_filename_component(folder "${path}" DIRECTORY)
    foreach(file IN ITEMS "${path}" "${folder}/${stem}.h")
      if(EXISTS "${file}")
        file(STRINGS "${file}" declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(declared)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The code under test of the test trees (ZAD_CODE_OPTIMIZE, cmake/Project.cmake): every C++ target of
# a kind without GoogleTest (the libraries, the programs, the test servers and helpers) compiles at
# that level, the test files themselves unoptimised. It goes by kind so that the precompiled header
# of a kind is made at the level of all the targets that read it.
function(zad_precompile_headers)
  if(NOT ZAD_PCH AND NOT ZAD_CODE_OPTIMIZE)
    return()
  endif()
  _zad_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    _zad_pch_kind(${target} kind)
    if(NOT kind)
      continue()
    endif()
    if(ZAD_CODE_OPTIMIZE AND NOT kind MATCHES "_test")
      target_compile_options(${target} PRIVATE ${ZAD_CODE_OPTIMIZE})
    endif()
    if(ZAD_PCH)
      _zad_pch_owner(${kind} owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
      _zad_pch_skip_empty_moc(${target})
    endif()
  endforeach()
endfunction()
