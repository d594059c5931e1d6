#pragma once

// Every number by which the program names a command, a resource, a dialog
// control or a string-table entry. The menus, keys, toolbar, dialogs and
// string table in resource_tables.h refer to each other only through these
// ids, so a command's menu item, its key, its toolbar button and its
// status-bar prompt meet on one number.
//
// The values are part of the program's outside face (a string-table entry's
// number is its command's id), so they keep the numbers Zarn has always used.

// The program's own commands.
inline constexpr unsigned ID_GRAPH_NX = 32772;
inline constexpr unsigned ID_PARAM_SETTINGS = 32773;
inline constexpr unsigned ID_GRAPH_STOP = 32774;
inline constexpr unsigned ID_GRAPH_AX = 32775;
inline constexpr unsigned ID_VIEW_REDRAW = 32780;
inline constexpr unsigned ID_PARAM_BACK = 32781;
inline constexpr unsigned ID_PARAM_FORWARD = 32782;
inline constexpr unsigned ID_VIEW_DISPLAY_SETTINGS = 32783;

// The standard commands (file, edit, help, bars) that the program uses.
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_HELP = 57670;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Resources. IDR_MAINFRAME names the main frame's menu, accelerator table,
// icon and document string together.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDD_RUN_PARAMS = 130;
inline constexpr unsigned IDR_TOOLBAR = 131;
inline constexpr unsigned IDD_DISPLAY_SETTINGS = 132;

// Dialog controls. IDOK and IDCANCEL are also the results a dialog ends with.
// IDC_STATIC marks the labels, group boxes and pictures that nothing looks
// up by id.
inline constexpr unsigned IDOK = 1;
inline constexpr unsigned IDCANCEL = 2;
inline constexpr unsigned IDC_STATIC = 0xFFFF;

// The twelve edit fields of the run-parameter dialog, named after the
// parameter each one edits. Their ids fix the tab order (ascending), which is
// not the order of the dialog's data exchange: the n max fields come before
// the X[0] fields there.
inline constexpr unsigned IDC_EDIT_NX_A = 1000;
inline constexpr unsigned IDC_EDIT_AX_AMIN = 1001;
inline constexpr unsigned IDC_EDIT_AX_AMAX = 1002;
inline constexpr unsigned IDC_EDIT_AX_ASTEP = 1003;
inline constexpr unsigned IDC_EDIT_NX_NMAX = 1004;
inline constexpr unsigned IDC_EDIT_NX_X0 = 1005;
inline constexpr unsigned IDC_EDIT_AX_NMAX = 1006;
inline constexpr unsigned IDC_EDIT_AX_X0 = 1007;
inline constexpr unsigned IDC_EDIT_NX_DISP_XMAX = 1008;
inline constexpr unsigned IDC_EDIT_NX_DISP_XMIN = 1009;
inline constexpr unsigned IDC_EDIT_AX_DISP_XMAX = 1010;
inline constexpr unsigned IDC_EDIT_AX_DISP_XMIN = 1011;

// The display-settings dialog: iterates left out, points or density, and the
// Lyapunov exponent.
inline constexpr unsigned IDC_EDIT_SKIP = 1012;
inline constexpr unsigned IDC_RADIO_POINTS = 1013;
inline constexpr unsigned IDC_RADIO_DENSITY = 1014;
inline constexpr unsigned IDC_CHECK_LYAPUNOV = 1015;

// String-table entries of the standard texts (caption, idle message, file
// dialogs, number-reading messages).
// A command's own prompt lives under the command's id.
inline constexpr unsigned IDS_APP_TITLE = 57344;
inline constexpr unsigned IDS_IDLE_MESSAGE = 57345;
inline constexpr unsigned IDS_UNTITLED = 61443;
inline constexpr unsigned IDS_HELP_LAUNCH_FAILED = 61703;
inline constexpr unsigned IDS_PARSE_INT = 61712;
inline constexpr unsigned IDS_PARSE_REAL = 61713;
inline constexpr unsigned IDS_PARSE_INT_RANGE = 61714;
inline constexpr unsigned IDS_PARSE_REAL_RANGE = 61715;
// The file dialogs: their titles and the all-files filter.
inline constexpr unsigned IDS_OPEN_FILE = 61441;
inline constexpr unsigned IDS_SAVE_FILE = 61442;
inline constexpr unsigned IDS_ALL_FILTER = 61447;

// Messages of the program's own file handling (opening a file, saving the
// picture). They sit in a range that no command and no standard text uses.
inline constexpr unsigned IDS_FILE_OPEN_FAILED = 300;
inline constexpr unsigned IDS_FILE_ALREADY_EXISTS = 301;
inline constexpr unsigned IDS_PICTURE_SAVE_FAILED = 302;
inline constexpr unsigned IDS_PRINT_FAILED = 303;
inline constexpr unsigned IDS_WORKER_START_FAILED = 304;
// The save dialog's filter, and the note in the message pane when a zoom
// would go past what doubles can tell apart.
inline constexpr unsigned IDS_PNG_FILTER = 305;
inline constexpr unsigned IDS_ZOOM_PRECISION_LIMIT = 306;
