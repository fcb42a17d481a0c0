# Reads the DLL's export and import tables with the target's objdump:
#   cmake -DDLL=path -DOBJDUMP=tool -P check_dll_tables.cmake
# Fails unless the DLL exports exactly the fourteen functions under their
# plain names (no leading underscore, no @n suffix) and imports only DLLs that
# every Windows system has.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../exported_functions.cmake)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${DLL}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${dump}")

set(in_names FALSE)
set(exported)
set(imported)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(in_names TRUE)
  elseif(in_names AND line MATCHES "^[ \t]+\\[ *[0-9]+\\] (.+)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  else()
    set(in_names FALSE)
  endif()
  if(line MATCHES "DLL Name: (.+)$")
    list(APPEND imported "${CMAKE_MATCH_1}")
  endif()
endforeach()

list(SORT exported)
if(NOT exported STREQUAL KT_EXPORTED_FUNCTIONS)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${KT_EXPORTED_FUNCTIONS}")
endif()

# The C runtime and the kernel; the GCC runtime (libgcc, libstdc++,
# winpthread) must be linked in, not imported.
set(system_dlls kernel32.dll msvcrt.dll ucrtbase.dll ntdll.dll advapi32.dll user32.dll)
if(NOT imported)
  message(FATAL_ERROR "no imports found in ${DLL}: is this a DLL?")
endif()
foreach(dll IN LISTS imported)
  string(TOLOWER "${dll}" name)
  if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-crt-.*\\.dll$")
    message(FATAL_ERROR "${DLL} imports ${dll}, which is no system DLL (imports: ${imported})")
  endif()
endforeach()
message(STATUS "exports: ${exported}")
message(STATUS "imports: ${imported}")
