/*
 * rds_kt47200m.h - remote control of the KT 47200-M/PC RDS signal generator.
 *
 * The library owns one serial connection to the generator and one cache of its
 * status and program slot directory for the whole process. It offers fourteen
 * plain functions with C linkage. Every function except KT_ErrorMsg returns a
 * signed int: 0 on success or one of the negative KT_ERR_* codes below;
 * KT_GetFreeMemory and KT_GetNumberOfProgs return their value instead of 0.
 * The library logs nothing (but the trace below), prints nothing, throws
 * nothing and takes no locks: calls must come from one thread at a time.
 *
 * Ports: port n (1 to 8) is the device named by the environment variable
 * KT47200M_COM<n> (for example KT47200M_COM1=/dev/ttyUSB0), read at every
 * KT_Open, or /dev/ttyS<n-1> when the variable is unset or empty. The line is
 * 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS
 * held off.
 *
 * Bounds: every byte the library waits for arrives within 2010 ms, or the call
 * fails with KT_ERR_NO_ANSWER. A reply line must begin within 1000 skipped
 * bytes (those outside "0" to "Z" before it) and be complete within 2010 ms
 * plus the time that 1000 + 1000 bytes take at 9600 baud (2083 ms): 4093 ms per
 * reply line, whatever the line carries and even when another program reads
 * from the same device; otherwise the call fails with KT_ERR_NO_ANSWER. Writes
 * have no time-out: they last as long as the device takes to accept their
 * bytes. These times count from when the 9600-baud line has sent what the
 * library wrote before: a device that accepts bytes faster than its line sends
 * them (a pseudo-terminal, a network port) moves them later by the line time
 * still to run; a byte that arrives shows that the line has sent what came
 * before it. These bounds hold whatever the device sends meanwhile: Telnet
 * traffic alone never extends them.
 *
 * Replies: each reply belongs to the command before it. So that a reply that
 * came too late for its command (after a time-out, or left by another program)
 * is not taken for the answer to the next one, the library drops the input
 * that has arrived but not been read when it opens a port and just before it
 * sends a command whose reply it reads (RESET, FLAGS, LIST, the select and
 * delete commands, an upload's header). It sends nothing for that: a terminal
 * is flushed (tcflush TCIFLUSH, on Windows PurgeComm PURGE_RXCLEAR), on a
 * network port what has arrived is read and dropped, without waiting.
 *
 * A port's device may also be a serial server on the network:
 * tcp://HOST:PORT carries the line's bytes as they are (a serial server in
 * raw mode); rfc2217://HOST:PORT speaks Telnet with the COM-PORT-OPTION and
 * asks the server for the line settings above. HOST is a name, an IPv4
 * address or an IPv6 address in brackets (rfc2217://[::1]:4001). KT_Open
 * on such a port returns within 3 s, and takes at least 0.1 s: that long it
 * watches whether the server turns the client away (because it already
 * serves one) by closing the connection; such a server is tried again for
 * 1 s. A malformed device string, an endpoint that does not resolve, refuses
 * or does not answer, and a server that keeps turning the client away or
 * will not set the line all make KT_Open fail with KT_ERR_PORT. When the
 * connection drops, the call under way fails at once (KT_ERR_WRITE or
 * KT_ERR_NO_ANSWER) and the port is closed: later calls return KT_ERR_PORT
 * until KT_Open connects afresh. On a network port a write is done once the
 * bytes are handed to the network stack; the line time counts on the server's
 * 9600-baud line.
 * Network ports exist on Linux; the Windows DLL does not have them yet.
 *
 * Trace: when the environment variable KT47200M_TRACE names a file, read at
 * every KT_Open that opens a port, the library appends a trace of that
 * connection to it until the port is closed ("-" writes it to standard
 * error): every byte written to and read from the device with the time since
 * the open, each call with its result, time-outs, discarded input and why a
 * connection was lost, one record a line ("<seconds> <kind> <text>", kind ">"
 * to the generator, "<" from it, "#" a note). Each open begins with a header
 * line naming the process. The records are written at the end of each call
 * and once a read has waited 50 ms for the device.
 * A file that cannot be opened or written leaves the connection untraced; the
 * trace changes no result, no errno and no byte on the line.
 *
 * On Windows the library is the DLL rds_kt47200m.dll and port n is the
 * communications port "COM<n>" (opened as \\.\COM<n>), unless KT47200M_COM<n>
 * names another device.
 *
 * Lifetime: when the library is loaded no port is open, the message language
 * is English and the status cache and slot directory are cleared. When it is
 * unloaded, the open port is closed. Thread starts differ by platform:
 * - Windows announces every thread that the host process starts while the DLL
 *   is loaded; each such start clears the status cache and the slot directory
 *   (an open port stays open). The end of a thread changes nothing.
 * - Linux announces no thread starts to a shared library, so there nothing
 *   clears the cache when the host process starts another thread.
 */
#ifndef RDS_KT47200M_H
#define RDS_KT47200M_H

/* Version of this header and of the library it belongs to. The build refuses to configure
 * when these differ from the project's version. The shared object's name carries the major
 * version (librds_kt47200m.so.1); a new major version means an incompatible interface. */
#define KT_VERSION_MAJOR 1
#define KT_VERSION_MINOR 0
#define KT_VERSION_PATCH 0

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

/* Windows: the DLL exports the functions, its users import them. */
#if defined(_WIN32)
#if defined(KT_BUILDING_DLL)
#define KT_API __declspec(dllexport)
#else
#define KT_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define KT_API __attribute__((visibility("default")))
#else
#define KT_API
#endif

/* Nothing is thrown: C++ callers see the functions as noexcept. */
#ifdef __cplusplus
#define KT_NOEXCEPT noexcept
#else
#define KT_NOEXCEPT
#endif

/* Result codes. */
#define KT_OK 0                   /* no error */
#define KT_ERR_ARG (-1)           /* an argument is out of range or a pointer is null */
#define KT_ERR_PORT (-2)          /* no port is open, or opening one failed */
#define KT_ERR_WRITE (-3)         /* a command could not be written, or the port not released */
#define KT_ERR_NO_ANSWER (-4)     /* no acknowledgement or reply line, or an unusable reply */
#define KT_ERR_NO_MEMORY (-5)     /* an upload needs more bytes than the generator has free */
#define KT_ERR_SLOT_OCCUPIED (-6) /* a slot is still listed after it was deleted */
#define KT_ERR_SLOT_FAULTY (-7)   /* after an upload no directory entry matches what was sent */
#define KT_ERR_SLOT_EMPTY (-8)    /* a slot to select or delete is not in the directory */

/* Message languages of KT_ErrorMsg. */
#define KT_LANG_ENGLISH 1 /* any other positive value selects German */
#define KT_LANG_GERMAN 2

/* The generator's status. Unknown is -1 in the int fields, -1.0 in the frequencies.
 * Switch fields hold 1 (on), 0 (off) or -1 (unknown). 64 bytes. */
typedef struct sKT_state {
  int prog;     /* slot being transmitted; 0 none; -1 unknown */
  double freqA; /* carrier A in MHz, 87.5 to 108.0; -1.0 unknown */
  double freqB; /* carrier B in MHz, 87.5 to 108.0; -1.0 unknown */
  int freq;     /* active carrier: 1 = A, 0 = B, -1 unknown */
  int sk;       /* ARI transmitter identification */
  int bk;       /* ARI area identification */
  int dk;       /* ARI announcement identification */
  int pilot;    /* pilot tone */
  int stereo;   /* stereo multiplexer */
  int st1l;     /* left stereo tone, internal modulator */
  int st1r;     /* right stereo tone, internal modulator */
  int st2l;     /* left stereo tone, external modulator */
  int st2r;     /* right stereo tone, external modulator */
} sKT_state;

/* One entry of the program slot directory. 32 bytes. */
typedef struct sKT_ProgSlot {
  char name[12]; /* up to 8 characters and NUL; blanks are blanks; bytes after the NUL undefined */
  int slot;      /* 1 to 63; 0 in the terminating record; -1 in a cleared record */
  int bytes;     /* length of the stored group sequence in bytes */
  int groups;    /* bytes / 13, truncated */
  int times;     /* number of transmissions; 0 = endless */
  int next;      /* slot that follows after the transmissions; 0 = none */
} sKT_ProgSlot;

/* Selector of KT_SetFreq and KT_SetSwitch. 32 bits. C++ callers get the int
 * base spelled out, so every int value the library range-checks is valid. */
typedef enum enmKT_switches
#ifdef __cplusplus
    : int
#endif
{ KT_FREQ_A = 0, /* carrier A */
  KT_FREQ_B = 1, /* carrier B */
  KT_SK = 2,     /* ARI transmitter identification */
  KT_BK = 3,     /* ARI area identification */
  KT_DK = 4,     /* ARI announcement identification */
  KT_PILOT = 5,  /* pilot tone */
  KT_STEREO = 6, /* stereo multiplexer */
  KT_ST1L = 7,   /* left stereo tone, internal modulator */
  KT_ST1R = 8,   /* right stereo tone, internal modulator */
  KT_ST2L = 9,   /* left stereo tone, external modulator */
  KT_ST2R = 10   /* right stereo tone, external modulator */
} enmKT_switches;

#ifdef __cplusplus
#define KT_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define KT_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

KT_STATIC_ASSERT(sizeof(sKT_state) == 64, "sKT_state is 64 bytes");
KT_STATIC_ASSERT(offsetof(sKT_state, prog) == 0, "sKT_state.prog at 0");
KT_STATIC_ASSERT(offsetof(sKT_state, freqA) == 8, "sKT_state.freqA at 8");
KT_STATIC_ASSERT(offsetof(sKT_state, freqB) == 16, "sKT_state.freqB at 16");
KT_STATIC_ASSERT(offsetof(sKT_state, freq) == 24, "sKT_state.freq at 24");
KT_STATIC_ASSERT(offsetof(sKT_state, sk) == 28, "sKT_state.sk at 28");
KT_STATIC_ASSERT(offsetof(sKT_state, bk) == 32, "sKT_state.bk at 32");
KT_STATIC_ASSERT(offsetof(sKT_state, dk) == 36, "sKT_state.dk at 36");
KT_STATIC_ASSERT(offsetof(sKT_state, pilot) == 40, "sKT_state.pilot at 40");
KT_STATIC_ASSERT(offsetof(sKT_state, stereo) == 44, "sKT_state.stereo at 44");
KT_STATIC_ASSERT(offsetof(sKT_state, st1l) == 48, "sKT_state.st1l at 48");
KT_STATIC_ASSERT(offsetof(sKT_state, st1r) == 52, "sKT_state.st1r at 52");
KT_STATIC_ASSERT(offsetof(sKT_state, st2l) == 56, "sKT_state.st2l at 56");
KT_STATIC_ASSERT(offsetof(sKT_state, st2r) == 60, "sKT_state.st2r at 60");
KT_STATIC_ASSERT(sizeof(sKT_ProgSlot) == 32, "sKT_ProgSlot is 32 bytes");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, name) == 0, "sKT_ProgSlot.name at 0");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, slot) == 12, "sKT_ProgSlot.slot at 12");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, bytes) == 16, "sKT_ProgSlot.bytes at 16");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, groups) == 20, "sKT_ProgSlot.groups at 20");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, times) == 24, "sKT_ProgSlot.times at 24");
KT_STATIC_ASSERT(offsetof(sKT_ProgSlot, next) == 28, "sKT_ProgSlot.next at 28");
KT_STATIC_ASSERT(sizeof(enmKT_switches) == 4, "enmKT_switches is 32 bits");
KT_STATIC_ASSERT(sizeof(bool) == 1, "bool is one byte");

/* ---- Connection ------------------------------------------------------- */

/* Opens serial port `port` (1 to 8) exclusively with the fixed line settings.
 * Returns 0 when the port is open, also when it already was (then nothing else
 * happens). Returns KT_ERR_ARG for a port outside 1 to 8 (nothing changes) and
 * KT_ERR_PORT when the device cannot be opened or set up; then no port is open,
 * and errno describes the cause (ENOENT: no such device, ENOTTY: not a
 * terminal, EWOULDBLOCK or EBUSY: another program holds it, ...): the library
 * changes errno after the failure no more. Opening another port closes the
 * open one first and marks the slot directory as not valid. Every new
 * connection sets the status cache to unknown: what it held was said by the
 * generator of the connection before. A port whose
 * release failed (KT_Close returned KT_ERR_WRITE) is opened afresh. */
KT_API int KT_Open(int port) KT_NOEXCEPT;

/* Closes the open port. Returns 0, KT_ERR_PORT when no port is open, or
 * KT_ERR_WRITE when the system reported a failure while releasing it: the port
 * then stays recorded as open (commands that talk to the generator fail with
 * KT_ERR_WRITE), and the next KT_Close returns 0. */
KT_API int KT_Close(void) KT_NOEXCEPT;

/* ---- Status, frequencies and switches ---------------------------------- */

/* Sends RESET and waits for the acknowledgement. Returns 0, KT_ERR_PORT,
 * KT_ERR_WRITE or KT_ERR_NO_ANSWER. On success the slot directory is marked
 * not valid; the status cache is not touched. */
KT_API int KT_Reset(void) KT_NOEXCEPT;

/* Reads the generator's status (FLAGS and its two reply lines) into the cache
 * and copies the cache into *state. Returns 0, KT_ERR_ARG (state null),
 * KT_ERR_PORT, KT_ERR_WRITE (*state untouched) or KT_ERR_NO_ANSWER (a reply
 * line missing, or both carriers reported active: *state is then entirely
 * unknown). Fields the reply does not mention keep their cached value;
 * frequencies outside 87.5 to 108.0 MHz or missing are reported unknown. */
KT_API int KT_GetState(sKT_state* state) KT_NOEXCEPT;

/* Applies a whole status record: program (when prog > 0), frequencies (when
 * > 0.0), active carrier (when freq >= 0) and each switch (when >= 0, on only
 * for 1), in this order. Returns 0, KT_ERR_PORT, or the first non-zero result
 * of the calls it makes; what was applied before stays applied. */
KT_API int KT_SetState(sKT_state state) KT_NOEXCEPT;

/* Sets carrier frequency A or B (KT_FREQ_A or KT_FREQ_B) to `mhz`, sent with
 * one decimal. Returns 0, KT_ERR_ARG (other selector, or mhz outside 87.5 to
 * 108.0 or not a number; nothing sent), KT_ERR_PORT or KT_ERR_WRITE. No reply
 * is read. */
KT_API int KT_SetFreq(enmKT_switches which, double mhz) KT_NOEXCEPT;

/* Makes a carrier the active one (KT_FREQ_A on or KT_FREQ_B off selects A,
 * the other two select B) or switches a signal on or off. Returns 0,
 * KT_ERR_ARG (selector outside 0 to 10), KT_ERR_PORT or KT_ERR_WRITE. No reply
 * is read. */
KT_API int KT_SetSwitch(enmKT_switches which, bool on) KT_NOEXCEPT;

/* ---- Program slot directory ------------------------------------------- */

/* Sets *list to the library's slot directory, listing it from the generator
 * first when it is not valid. The table holds 64 records: the entries in the
 * generator's order, then a record whose slot is 0. The pointer stays the same
 * while the library is loaded; the records change with every listing. The
 * caller reads them only. Returns 0, KT_ERR_ARG (list null), KT_ERR_PORT,
 * KT_ERR_WRITE or KT_ERR_NO_ANSWER (the directory is then cleared and holds no
 * record with slot 0; *list is not written). */
KT_API int KT_GetProgList(sKT_ProgSlot** list) KT_NOEXCEPT;

/* Returns the generator's free program memory in bytes, listing the directory
 * first when it is not valid, or KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER. */
KT_API int KT_GetFreeMemory(void) KT_NOEXCEPT;

/* Returns the number of stored programs, listing the directory first when it
 * is not valid, or KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER. */
KT_API int KT_GetNumberOfProgs(void) KT_NOEXCEPT;

/* Makes `slot` (0 to 63) the transmitted program; 0 switches programs off.
 * A slot other than 0 must be in the cached directory, which is not listed
 * again. Returns 0, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_SLOT_EMPTY (nothing sent),
 * KT_ERR_WRITE or KT_ERR_NO_ANSWER. */
KT_API int KT_SelectProg(int slot) KT_NOEXCEPT;

/* Deletes the program in `slot` (1 to 63) and checks in a fresh listing that
 * it is gone. Returns 0, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_SLOT_EMPTY (nothing
 * sent), KT_ERR_WRITE, KT_ERR_NO_ANSWER or KT_ERR_SLOT_OCCUPIED (still
 * listed). */
KT_API int KT_DeleteProg(int slot) KT_NOEXCEPT;

/* ---- Upload ------------------------------------------------------------ */

/* Uploads `groups` RDS groups of 13 bytes each from `data` into `slot` (1 to
 * 63) with `times` transmissions (0 to 99; 0 = endless, which forces next to
 * 0), follow-on slot `next` (0 to 63) and `name` (at most 8 characters; null
 * gives "########"; blanks, tabs, CR and LF go out as "_"), then checks a
 * fresh listing for an entry that matches. `data` is read during the call
 * only. Returns 0, KT_ERR_ARG (nothing sent; also for a length that does not
 * fit an int), KT_ERR_PORT, KT_ERR_NO_MEMORY (nothing sent), KT_ERR_WRITE,
 * KT_ERR_NO_ANSWER or KT_ERR_SLOT_FAULTY. A failure after the header was
 * acknowledged marks the directory not valid. */
KT_API int KT_StoreProg(const void* data, int groups, int slot, int times, int next,
                        const char* name) KT_NOEXCEPT;

/* ---- Error texts ------------------------------------------------------- */

/* Returns the text for result code `code` (0 to -8; any other value gives
 * "unspecified error") as NUL-terminated Windows-1252 bytes owned by the
 * library; the caller must neither change nor free it. A `language` > 0 is
 * stored and used: 1 is English, any other value German. A `language` <= 0
 * uses the stored language (English after load). Needs no connection and
 * cannot fail. */
KT_API char* KT_ErrorMsg(int code, int language) KT_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* RDS_KT47200M_H */
