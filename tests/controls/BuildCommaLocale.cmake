# cmake -DLOCALE_DIR=dir -P BuildCommaLocale.cmake: compiles de_DE.UTF-8 into dir (for LOCPATH).
# Never fails: where the locale cannot be built, the tests that need it skip.
find_program(LOCALEDEF localedef)
if(LOCALEDEF AND NOT EXISTS ${LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC)
  file(MAKE_DIRECTORY ${LOCALE_DIR})
  execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${LOCALE_DIR}/de_DE.UTF-8
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  message(STATUS "localedef de_DE.UTF-8: ${result}")
endif()
