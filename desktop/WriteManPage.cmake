# Writes the manual page from the game itself: cmake -DBINARY=jobsite -DOUTPUT=jobsite.6 -P this.
execute_process(COMMAND "${BINARY}" --man-page OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "${BINARY} --man-page failed: ${rc}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
