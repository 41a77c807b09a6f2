# With clang and K2260_FUZZ every library is built with the fuzzer's coverage
# (-fsanitize=fuzzer-no-link), so that libFuzzer sees the parsers a target calls and not only
# the target's own file; -fsanitize=fuzzer, which brings libFuzzer's main, goes to the fuzz
# targets alone.
set(k2260_fuzzing OFF)
if(K2260_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(k2260_fuzzing ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
elseif(K2260_FUZZ)
  message(WARNING "K2260_FUZZ needs clang (CC=clang CXX=clang++): the fuzz targets replay their corpora only")
endif()

# k2260_add_fuzz_target(NAME n SOURCES s... LIBRARIES l... CORPUS dir)
# Fuzzing, the target is a libFuzzer binary. Otherwise it is linked with a replay main and
# registered as a test that feeds it every file of the seed corpus, so the ordinary build keeps
# the target compiling and its seeds passing.
function(k2260_add_fuzz_target)
  cmake_parse_arguments(FUZZ "" "NAME;CORPUS" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${FUZZ_NAME} ${FUZZ_SOURCES})
  target_link_libraries(${FUZZ_NAME} PRIVATE ${FUZZ_LIBRARIES})
  if(k2260_fuzzing)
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
