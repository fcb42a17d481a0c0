// Resource identifiers of the control program: dialogs, controls, strings and pictures.
// A control's tool tip is the string whose ID equals the control's ID.
#ifndef DEMO_RES_RESOURCE_H
#define DEMO_RES_RESOURCE_H

// Standard dialog buttons and the ID of controls that need none.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;

// System menu command of the About box.
inline constexpr int IDM_ABOUTBOX = 0x0010;
// The window's standard commands in the system menu (their strings carry the same IDs).
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_CLOSE = 0xF060;

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_DEMO_DIALOG = 1000;
inline constexpr int IDD_PORT = 1100;
inline constexpr int IDD_SLOT_LIST = 1200;

// Strings of the application.
inline constexpr int IDS_ABOUTBOX = 101;  // system menu entry of the About box
inline constexpr int IDS_TITLE = 102;     // caption of every message box
inline constexpr int IDS_LANGUAGE = 103;  // "deutsch" in the German set

// Icon, pictures and pointer.
inline constexpr int IDR_MAINFRAME = 128;         // program icon
inline constexpr int IDB_BANNER = 129;            // main dialog, top
inline constexpr int IDB_RDS_LOGO_LARGE = 130;    // About box
inline constexpr int IDB_RDS_LOGO = 131;          // main dialog, top left
inline constexpr int IDB_MAKER_LOGO_LARGE = 132;  // About box
inline constexpr int IDB_MAKER_LOGO = 133;        // main dialog, control 1039
inline constexpr int IDC_BINOCULARS = 135;        // busy pointer

// Controls of the main dialog.
inline constexpr int IDC_SET_FREQ_A = 1001;
inline constexpr int IDC_SET_FREQ_B = 1002;
inline constexpr int IDC_EDIT_FREQ_A = 1003;
inline constexpr int IDC_SLIDER_FREQ_A = 1004;
inline constexpr int IDC_EDIT_FREQ_B = 1005;
inline constexpr int IDC_SLIDER_FREQ_B = 1006;
inline constexpr int IDC_BUTTON_SK = 1007;
inline constexpr int IDC_BUTTON_BK = 1008;
inline constexpr int IDC_BUTTON_DK = 1009;
inline constexpr int IDC_RADIO_FREQ_A = 1010;
inline constexpr int IDC_RADIO_FREQ_B = 1011;
inline constexpr int IDC_CHECK_SK = 1012;
inline constexpr int IDC_CHECK_BK = 1013;
inline constexpr int IDC_CHECK_DK = 1014;
inline constexpr int IDC_CHECK_PILOT = 1015;
inline constexpr int IDC_CHECK_STEREO = 1016;
inline constexpr int IDC_CHECK_ST1L = 1017;
inline constexpr int IDC_CHECK_ST1R = 1018;
inline constexpr int IDC_CHECK_ST2L = 1019;
inline constexpr int IDC_CHECK_ST2R = 1020;
inline constexpr int IDC_CHECK_AUTO_STATUS = 1021;
inline constexpr int IDC_PROGRESS1 = 1022;
inline constexpr int IDC_PROGRESS2 = 1023;
inline constexpr int IDC_LOAD_PROGRAM = 1024;
inline constexpr int IDC_DEMO1 = 1025;
inline constexpr int IDC_DEMO2 = 1026;
inline constexpr int IDC_SLOT_LIST = 1027;
inline constexpr int IDC_EDIT_SLOT = 1028;
inline constexpr int IDC_SPIN_SLOT = 1029;
inline constexpr int IDC_EDIT_TIMES = 1030;
inline constexpr int IDC_SPIN_TIMES = 1031;
inline constexpr int IDC_EDIT_NEXT = 1032;
inline constexpr int IDC_SPIN_NEXT = 1033;
inline constexpr int IDC_FREE_MEMORY = 1034;
inline constexpr int IDC_RESET = 1037;
inline constexpr int IDC_COM_PORT = 1038;
inline constexpr int IDC_LOGO = 1039;

// Strings of the main dialog.
inline constexpr int IDS_FREE_MEMORY = 1035;          // "%d bytes free"
inline constexpr int IDS_FREE_MEMORY_UNKNOWN = 1036;  // "??? bytes free"

// Controls of the port dialog.
inline constexpr int IDC_COM1 = 1101;
inline constexpr int IDC_COM2 = 1102;
inline constexpr int IDC_COM3 = 1103;
inline constexpr int IDC_COM4 = 1104;

// Controls of the slot list.
inline constexpr int IDC_PROG_LIST = 1201;
inline constexpr int IDC_SELECT_PROG = 1208;
inline constexpr int IDC_DELETE_PROG = 1209;
inline constexpr int IDC_SWITCH_OFF = 1210;

// Strings of the slot list, the sequence files and the reset.
inline constexpr int IDS_COLUMN_SLOT = 1202;
inline constexpr int IDS_COLUMN_NAME = 1203;
inline constexpr int IDS_COLUMN_TIMES = 1204;
inline constexpr int IDS_COLUMN_NEXT = 1205;
inline constexpr int IDS_COLUMN_GROUPS = 1206;
inline constexpr int IDS_COLUMN_DURATION = 1207;
inline constexpr int IDS_FILE_FILTER = 1208;  // "description|patterns|...||"
inline constexpr int IDS_FILE_TITLE = 1209;
inline constexpr int IDS_FILE_NOT_READ = 1210;  // "%s" path, "%u" failure class
inline constexpr int IDS_NO_SLOT = 1211;
inline constexpr int IDS_BAD_LENGTH = 1212;
inline constexpr int IDS_UPLOAD_TIME = 1213;  // "%d" seconds
inline constexpr int IDS_RESET_CONFIRM = 1214;
inline constexpr int IDS_FILE_TOO_LARGE = 1215;   // "%s" path
inline constexpr int IDS_FILE_READ_ERROR = 1216;  // "%s" path, "%s" the system's reason

#endif  // DEMO_RES_RESOURCE_H
