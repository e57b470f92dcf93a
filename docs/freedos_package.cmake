# Builds the FreeDOS package: the layout FreeDOS's package tools unpack
# into the DOS directory, zipped.
#   APPINFO/ZOLV.LSM  the package's description (version and one-line
#                     description taken from FILE_ID.DIZ's first line)
#   BIN/ZOLV.COM      the program, on the PATH once installed
#   DOC/ZOLV/         the manual and the demo
# Called with -DSOURCE=<source dir> -DCOM=<ZOLV.COM> -DOUT=<package dir>
# -DZIP=<zip program>.
file(STRINGS ${SOURCE}/docs/FILE_ID.DIZ first LIMIT_COUNT 1)
if(NOT first MATCHES "^ZOLV ([0-9.]+) - (.+)$")
  message(FATAL_ERROR "FILE_ID.DIZ: first line is not \"ZOLV version - description\"")
endif()
set(VERSION ${CMAKE_MATCH_1})
set(DESCRIPTION ${CMAKE_MATCH_2})

set(stage ${OUT}/stage)
file(REMOVE_RECURSE ${stage} ${OUT}/zolv.zip)
configure_file(${SOURCE}/docs/ZOLV.LSM.in ${stage}/APPINFO/ZOLV.LSM @ONLY NEWLINE_STYLE CRLF)
file(COPY ${COM} DESTINATION ${stage}/BIN)
file(COPY ${SOURCE}/docs/ZOLV.TXT ${SOURCE}/DEMO.BAT DESTINATION ${stage}/DOC/ZOLV)
execute_process(COMMAND ${ZIP} -q -r -X ../zolv.zip APPINFO BIN DOC
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed")
endif()
