# Cross build for Windows with Debian's mingw-w64 compilers. Included by the
# per-architecture toolchain files, which set KT_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.1)

# The posix thread model has the whole C++ thread library (std::mutex, which
# GoogleTest needs, too); its winpthread is linked in statically like the
# rest of the GCC runtime (see the top-level CMakeLists.txt).
foreach(kt_tool IN ITEMS gcc g++)
  find_program(kt_found NAMES ${KT_MINGW_TRIPLET}-${kt_tool}-posix ${KT_MINGW_TRIPLET}-${kt_tool}
               NO_CACHE)
  if(NOT kt_found)
    message(FATAL_ERROR "${KT_MINGW_TRIPLET}-${kt_tool} not found: install mingw-w64 "
                        "(scripts/install-deps)")
  endif()
  if(kt_tool STREQUAL "gcc")
    set(CMAKE_C_COMPILER ${kt_found})
  else()
    set(CMAKE_CXX_COMPILER ${kt_found})
  endif()
  unset(kt_found)
endforeach()
set(CMAKE_RC_COMPILER ${KT_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tools of the same target for the tests that read the DLL's tables.
set(KT_MINGW_OBJDUMP ${KT_MINGW_TRIPLET}-objdump)
