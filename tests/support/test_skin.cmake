# The project's own test skin: the text of tests/fixtures/skin/content copied into the build tree,
# its pictures made from tests/fixtures/skin/images.manifest by skingen, and free fonts from
# fonts-dejavu-core under the names the skins use. Nothing of it is kept in the repository as binary.
set(ZAD_TEST_SKIN_DIR "${CMAKE_BINARY_DIR}/testdata/skin")
set(ZAD_TEST_SKIN_SOURCE "${PROJECT_SOURCE_DIR}/tests/fixtures/skin")
foreach(font IN ITEMS Sans Sans_Bold SansMono)
  string(REPLACE "_" "-" file "DejaVu${font}.ttf")
  find_file(ZAD_FONT_${font} "${file}" PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
  if(NOT ZAD_FONT_${font})
    message(FATAL_ERROR "${file} not found: run scripts/install-deps.sh (fonts-dejavu-core)")
  endif()
endforeach()
zad_skin_tree(zad_test_skin_files
  SOURCE "${ZAD_TEST_SKIN_SOURCE}/content"
  MANIFEST "${ZAD_TEST_SKIN_SOURCE}/images.manifest"
  OUTPUT "${ZAD_TEST_SKIN_DIR}/content"
  COPY "${ZAD_FONT_Sans}" fonts/TestSans.ttf
       "${ZAD_FONT_Sans_Bold}" fonts/TestSans-Bold.ttf
       "${ZAD_FONT_SansMono}" fonts/TestMono.ttf)

add_library(zad_test_skin ${ZAD_LIBRARY_KIND} "${CMAKE_CURRENT_LIST_DIR}/test_skin.cpp")
target_include_directories(zad_test_skin PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(zad_test_skin PRIVATE ${ZAD_WARNINGS})
target_compile_definitions(zad_test_skin PRIVATE
  ZAD_TEST_SKIN_DIR="${ZAD_TEST_SKIN_DIR}"
  ZAD_TEST_SKIN_MANIFEST="${ZAD_TEST_SKIN_SOURCE}/images.manifest")
target_link_libraries(zad_test_skin PRIVATE zad::tinyxml)
add_dependencies(zad_test_skin zad_test_skin_files)

