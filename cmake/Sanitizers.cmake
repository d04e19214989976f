# A second build for finding memory errors, leaks and undefined behaviour:
#   cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DVORLUX_SANITIZE=ON
# Everything built here, tests included, carries AddressSanitizer (with
# LeakSanitizer) and UndefinedBehaviorSanitizer; any report stops the program
# with a failure. With clang it also builds the fuzz targets in tests/fuzz.
option(VORLUX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(VORLUX_FUZZ OFF)
if(VORLUX_SANITIZE)
  set(VORLUX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${VORLUX_SANITIZER_FLAGS})
  add_link_options(${VORLUX_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Coverage counters in all our code, so that the fuzzer is guided by
    # what the game does with its input; ordinary programs ignore them.
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(VORLUX_FUZZ ON)
  else()
    message(STATUS "Fuzz targets need clang; building the sanitized tests only")
  endif()
endif()
