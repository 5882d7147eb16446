# The call stack for error reports. GCC's libbacktrace reads the program's
# debug information (function, file and line). It ships with GCC, its header
# in GCC's own include folder, which clang does not search: then that one
# header is copied into the build (the folder also holds GCC's stddef.h and
# intrinsics, which must not shadow clang's). Where libbacktrace cannot be
# used, glibc's backtrace() and the dynamic symbol table give the function
# names, without files and lines.
#
# Sets ORB_HAVE_LIBBACKTRACE and, when it is on, ORB_BACKTRACE_INCLUDE_DIR
# (empty when the compiler finds the header by itself).
include(CheckCXXSourceCompiles)
include(CheckIncludeFileCXX)
include(CMakePushCheckState)

set(ORB_HAVE_LIBBACKTRACE OFF)
set(ORB_BACKTRACE_INCLUDE_DIR "")
if(ORB_LIBBACKTRACE)
  check_include_file_cxx(backtrace.h ORB_BACKTRACE_HEADER)
  if(NOT ORB_BACKTRACE_HEADER)
    # libbacktrace.a sits in GCC's folder, the header in its include/.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
                    OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(IS_ABSOLUTE "${archive}")
      get_filename_component(gcc_dir "${archive}" DIRECTORY)
      if(EXISTS "${gcc_dir}/include/backtrace.h")
        set(ORB_BACKTRACE_INCLUDE_DIR ${PROJECT_BINARY_DIR}/libbacktrace)
        configure_file("${gcc_dir}/include/backtrace.h" ${ORB_BACKTRACE_INCLUDE_DIR}/backtrace.h COPYONLY)
      endif()
    endif()
  endif()
  if(ORB_BACKTRACE_HEADER OR ORB_BACKTRACE_INCLUDE_DIR)
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_INCLUDES ${ORB_BACKTRACE_INCLUDE_DIR})
    set(CMAKE_REQUIRED_LIBRARIES backtrace)
    check_cxx_source_compiles([[
      #include <backtrace.h>
      int main() {
        backtrace_state* s = backtrace_create_state(nullptr, 0, nullptr, nullptr);
        return backtrace_full(s, 0, nullptr, nullptr, nullptr);
      }]] ORB_BACKTRACE_LINKS)
    cmake_pop_check_state()
    set(ORB_HAVE_LIBBACKTRACE ${ORB_BACKTRACE_LINKS})
  endif()
endif()

if(ORB_HAVE_LIBBACKTRACE)
  message(STATUS "Orbel call stacks: libbacktrace")
else()
  message(STATUS "Orbel call stacks: glibc backtrace() (function names only)")
endif()
