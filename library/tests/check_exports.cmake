# Fails unless the shared object defines exactly the fourteen KT_ functions.
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(expected KT_Close KT_DeleteProg KT_ErrorMsg KT_GetFreeMemory KT_GetNumberOfProgs
    KT_GetProgList KT_GetState KT_Open KT_Reset KT_SelectProg KT_SetFreq KT_SetState
    KT_SetSwitch KT_StoreProg)
set(found)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* ([^ ]+)$" "\\1" name "${line}")
  string(REGEX REPLACE "@.*$" "" name "${name}")
  list(APPEND found ${name})
endforeach()
list(SORT found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected: ${expected}")
endif()
