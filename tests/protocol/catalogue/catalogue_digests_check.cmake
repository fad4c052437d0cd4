# Runs scripts/catalogue-digests.py as a reviewer would: the committed digests agree with the
# group tables, a changed row makes --check fail naming its group, and --write mends it.
# cmake -DPYTHON=<python3> -DSOURCE=<project folder> -DWORK=<scratch folder> -P catalogue_digests_check.cmake
set(script "${SOURCE}/scripts/catalogue-digests.py")

function(run_check folder expect_code out_var)
  execute_process(COMMAND "${PYTHON}" "${script}" --check --catalogue "${folder}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expect_code)
    message(FATAL_ERROR "--check on ${folder} exited ${code}, expected ${expect_code}:\n${out}${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check("${SOURCE}/protocol/catalogue" 0 out)
message(STATUS "${out}")

# A scratch copy with one version gate moved in one group.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB groups "${SOURCE}/protocol/catalogue/group_*.cpp")
file(COPY ${groups} "${SOURCE}/protocol/catalogue/record_field_types.h" DESTINATION "${WORK}")
set(edited "${WORK}/group_results_chat_play.cpp")
file(READ "${edited}" text)
string(FIND "${text}" "byDefault(-1).since(233)" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the row to edit is gone from group_results_chat_play.cpp")
endif()
string(REPLACE "byDefault(-1).since(233)" "byDefault(-1).since(232)" text "${text}")
file(WRITE "${edited}" "${text}")

run_check("${WORK}" 1 out)
if(NOT out MATCHES "group_results_chat_play.cpp: digest" OR NOT out MATCHES "1 of [0-9]+ groups stale")
  message(FATAL_ERROR "--check did not name the edited group alone:\n${out}")
endif()

execute_process(COMMAND "${PYTHON}" "${script}" --write --catalogue "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "group_results_chat_play.cpp")
  message(FATAL_ERROR "--write failed (${code}):\n${out}")
endif()
run_check("${WORK}" 0 out)
file(REMOVE_RECURSE "${WORK}")
