/* The public header compiles as C, and the library links and answers from C. */
#include <string.h>

#include "rds_kt47200m.h"

int main(void) {
  sKT_ProgSlot* list = NULL;
  if (KT_GetProgList(NULL) != KT_ERR_ARG || KT_GetProgList(&list) != KT_ERR_PORT) {
    return 1;
  }
  if (KT_SetSwitch(KT_ST2R, true) != KT_ERR_PORT ||
      KT_SetSwitch((enmKT_switches)11, false) != KT_ERR_ARG) {
    return 2;
  }
  return strcmp(KT_ErrorMsg(KT_ERR_SLOT_EMPTY, KT_LANG_ENGLISH),
                "The program slot is not occupied.") == 0
             ? 0
             : 3;
}
