# Writes a file from the program's output at build time: `PROGRAM ARGS`
# into OUTPUT, or, with TEMPLATE, TEMPLATE with @PROGRAM_OUTPUT@ replaced
# by it (and the other @VARIABLES@ given with -D).
# cmake -DPROGRAM=... -DARGS=a;b -DOUTPUT=... [-DTEMPLATE=...] -P program_output.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS}
                OUTPUT_VARIABLE PROGRAM_OUTPUT
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} failed: ${status}")
endif()
if(DEFINED TEMPLATE)
  string(REGEX REPLACE "\n$" "" PROGRAM_OUTPUT "${PROGRAM_OUTPUT}")
  configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
else()
  file(WRITE ${OUTPUT} "${PROGRAM_OUTPUT}")
endif()
