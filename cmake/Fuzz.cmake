# k2260_add_fuzz_target(NAME n SOURCES s... LIBRARIES l... CORPUS dir)
# With clang and K2260_FUZZ the target is a libFuzzer binary. Otherwise it is linked with a
# replay main and registered as a test that feeds it every file of the seed corpus, so the
# ordinary build keeps the target compiling and its seeds passing.
function(k2260_add_fuzz_target)
  cmake_parse_arguments(FUZZ "" "NAME;CORPUS" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${FUZZ_NAME} ${FUZZ_SOURCES})
  target_link_libraries(${FUZZ_NAME} PRIVATE ${FUZZ_LIBRARIES})
  if(K2260_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${FUZZ_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${FUZZ_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${FUZZ_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    add_test(NAME fuzz.${FUZZ_NAME} COMMAND ${FUZZ_NAME} ${FUZZ_CORPUS})
  endif()
endfunction()

# k2260_fuzz_coverage(target): with clang and K2260_FUZZ the library is built with the fuzzer's
# coverage, so that a fuzz target linking it is guided through the code it tests.
function(k2260_fuzz_coverage target)
  if(K2260_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
