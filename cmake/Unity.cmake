# Unity builds: the project's libraries compile their files in batches, each batch one compilation
# that includes its files one after the other, so that the headers they share are read and their
# inline code compiled once per batch instead of once per file.
#
# Each library folder builds this way unless its CMakeLists.txt turns UNITY_BUILD off for its
# target, with the reason. Within a folder, file-local names (an anonymous namespace's helpers and
# constants, a file's static logger) are named after their file, so that two files of one folder
# never meet with the same name: in a batch that would not compile, or worse, would add an
# overload to the other file's calls. The tests, their support libraries and the programs build
# file by file.
#
# The batch size keeps the compiler cache useful: a change to one file compiles its batch again,
# not the whole library. ZAD_UNITY_BATCH_SIZE=0 puts each library in one batch, which shows every
# clash of a folder at once (a check to run after adding files; not for everyday builds).
# -DZAD_UNITY=OFF builds file by file: a batch can hide a missing include behind an earlier file's,
# so the include check is a tree with this and ZAD_PCH off.
#
# Measured cold on a shared machine (no compiler cache, 6 jobs, the sanitized tree's libraries, back
# to back): the library objects summed 5,008 s file by file and 1,618 s in batches, wall time 869 s
# and 369 s; the machine's load was higher during the first, so the saving is overstated.
option(ZAD_UNITY "Unity builds of the libraries (batches of ZAD_UNITY_BATCH_SIZE files)" ON)
set(ZAD_UNITY_BATCH_SIZE 12 CACHE STRING "Files per unity batch of a library; 0: one batch per library")

# zad_unity_build(<target>): a library's files compile in unity batches when ZAD_UNITY is on.
function(zad_unity_build target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${source_dir}")
  if(ZAD_UNITY AND NOT folder MATCHES "^tests(/|$)")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZAD_UNITY_BATCH_SIZE})
  endif()
endfunction()

# The joined test executables (zad_test_joined) compile in batches too, smaller ones: a test file
# is larger than a library's, and a change to one recompiles its batch.
set(ZAD_TEST_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unity batch of a joined test executable")

# zad_test_unity_build(<target>): a joined test executable's files compile in unity batches when
# ZAD_UNITY is on. A file that cannot share a batch (a macro or a name at file scope that another
# file defines too) says so with the SKIP_UNITY_BUILD_INCLUSION property of its source file.
function(zad_test_unity_build target)
  if(ZAD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZAD_TEST_UNITY_BATCH_SIZE})
  endif()
endfunction()
