# The fourteen functions that the library exports, sorted by name.
set(KT_EXPORTED_FUNCTIONS KT_Close KT_DeleteProg KT_ErrorMsg KT_GetFreeMemory
    KT_GetNumberOfProgs KT_GetProgList KT_GetState KT_Open KT_Reset KT_SelectProg KT_SetFreq
    KT_SetState KT_SetSwitch KT_StoreProg)
