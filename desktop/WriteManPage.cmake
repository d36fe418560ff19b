# Writes the manual page from the game itself:
#   cmake -DBINARY=jobsite -DCONTENT=content-dir -DOUTPUT=jobsite.6 -P this
# The content folder is named so the page is written before anything is installed.
execute_process(COMMAND "${BINARY}" --content "${CONTENT}" --man-page OUTPUT_FILE "${OUTPUT}.new"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "${BINARY} --man-page failed: ${rc}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
