# Checks the save stream against a real .NET BinaryFormatter (Mono), both ways:
#   1. Mono writes a LocalData holding a sample text;
#   2. lb_tests (SaveMonoInterop) reads Mono's stream, checks the text, and writes our own stream;
#   3. Mono reads our stream, and must give back exactly the sample text.
# Run by CTest: cmake -DMCS=... -DMONO=... -DLB_TESTS=... -DSOURCE=.../NrbfCheck.cs -DWORK_DIR=... -P MonoInterop.cmake
foreach(tool MCS MONO)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "mcs and mono (Debian package mono-devel) are needed for this check; "
                        "install them with tools/install-deps.sh")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(check "${WORK_DIR}/NrbfCheck.exe")
set(text_file "${WORK_DIR}/text.txt")
set(mono_file "${WORK_DIR}/mono.zav")
set(our_file "${WORK_DIR}/ours.zav")
set(back_file "${WORK_DIR}/back.txt")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run("${MCS}" -nologo -out:${check} "${SOURCE}")

# A save-like text with quotes, backslashes, line breaks, accents and a character beyond 16 bits,
# repeated past 16 KiB so that its length takes three 7-bit bytes.
set(sample [=[{
    "level0": {
        "isPlayed": true,
        "note": "café \" \\ 🏠	tab"
    },
]=])
string(REPEAT "${sample}" 200 text)
file(WRITE "${text_file}" "${text}}")

run("${MONO}" "${check}" write "${mono_file}" "@${text_file}")
run("${CMAKE_COMMAND}" -E env LB_NRBF_MONO_FILE=${mono_file} LB_NRBF_TEXT_FILE=${text_file}
    LB_NRBF_OUT_FILE=${our_file} "${LB_TESTS}" --gtest_filter=SaveMonoInterop.*)
if(last_output MATCHES "SKIPPED" OR NOT EXISTS "${our_file}")
  message(FATAL_ERROR "SaveMonoInterop did not run:\n${last_output}")
endif()

execute_process(COMMAND "${MONO}" "${check}" read "${our_file}" OUTPUT_FILE "${back_file}" RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Mono could not read our stream (${status}):\n${err}")
endif()
file(SHA256 "${text_file}" expected)
file(SHA256 "${back_file}" actual)
if(NOT expected STREQUAL actual)
  message(FATAL_ERROR "Mono read back a different text from our stream; compare ${text_file} and ${back_file}")
endif()
message(STATUS "Mono and the game read each other's save streams")
