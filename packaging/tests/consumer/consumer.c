/* A program that uses the installed library the way any C user does: it prints the
 * header's version, tunes carrier A and switches SK on through port 1, then reads the
 * generator's status back and prints what it got. */
#include <rds_kt47200m.h>
#include <stdio.h>

static int report(const char* call, int code) {
  fprintf(stderr, "%s: %s\n", call, KT_ErrorMsg(code, KT_LANG_ENGLISH));
  return 1;
}

int main(void) {
  printf("header %d.%d.%d\n", KT_VERSION_MAJOR, KT_VERSION_MINOR, KT_VERSION_PATCH);
  int code = KT_Open(1);
  if (code != KT_OK) {
    return report("KT_Open", code);
  }
  sKT_state state;
  if ((code = KT_SetFreq(KT_FREQ_A, 98.5)) != KT_OK) {
    report("KT_SetFreq", code);
  } else if ((code = KT_SetSwitch(KT_SK, true)) != KT_OK) {
    report("KT_SetSwitch", code);
  } else if ((code = KT_GetState(&state)) != KT_OK) {
    report("KT_GetState", code);
  } else {
    printf("freqA %.1f sk %d\n", state.freqA, state.sk);
  }
  const int closed = KT_Close();
  if (closed != KT_OK) {
    return report("KT_Close", closed);
  }
  return code == KT_OK ? 0 : 1;
}
