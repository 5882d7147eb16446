# ORB_FUZZ: libFuzzer targets in fuzz/ (clang only). Everything this project
# builds gets the coverage instrumentation and the sanitizers, so that the
# library's branches guide the fuzzer and its faults stop it.
option(ORB_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(ORB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORB_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  target_compile_options(orb_build INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
  target_link_options(orb_build INTERFACE -fsanitize=address,undefined)
  target_link_options(orbel INTERFACE -fsanitize=address,undefined)
  add_subdirectory(fuzz)
endif()
