# Configures the tiny project of program/ twice: a shipped program that reaches the test game
# room is refused with the guard's message, the same program without it configures.
# cmake -DPROJECT_ROOT=<project> -DWORK=<scratch> -DGENERATOR=<generator> -P check.cmake
function(configure link_room out_code out_text)
  file(REMOVE_RECURSE "${WORK}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/program" -B "${WORK}" -G "${GENERATOR}"
                          -DPROJECT_ROOT=${PROJECT_ROOT} -DLINK_ROOM=${link_room}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_code} ${code} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

configure(ON code text)
if(code EQUAL 0 OR NOT text MATCHES "shipped is a shipped program and links the test game room")
  message(FATAL_ERROR "a shipped program linking the room was not refused (${code}):\n${text}")
endif()

configure(OFF code text)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a shipped program without the room was refused (${code}):\n${text}")
endif()
file(REMOVE_RECURSE "${WORK}")
