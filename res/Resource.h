// Resource and command identifiers of the viewer. The numbers are the ones
// the menus, toolbar, accelerators, dialogs and string table are keyed by;
// none of them falls into wxWidgets' own stock-id range (wxID_LOWEST ..
// wxID_HIGHEST), so wx never treats one of our commands as a stock command.
#pragma once

// Shared resources of the document template (menu, accelerators, toolbar,
// icon and document string).
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_POPUP_EDIT = 132;

// Dialogs.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_CONNECT_DATABASE = 104;

// Standard dialog answers (the values message boxes and dialogs return).
constexpr int IDOK_RES = 1;
constexpr int IDCANCEL_RES = 2;

// Controls of the Connect Database dialog.
constexpr int IDC_CONNECT = 1000;
constexpr int IDC_DATABASES = 1007;
constexpr int IDC_USERID = 1010;
constexpr int IDC_PASSWORD = 1011;
constexpr int IDC_CHANGE_PASSWORD = 3;
constexpr int IDC_QUICK_DICTIONARY_LOAD = 10502;
constexpr int IDC_BACKUP_DATABASE = 10503;
constexpr int IDC_STATIC = -1;

// Messages of the Connect Database dialog.
constexpr int IDS_CONNECT_MISSING = 1002;
constexpr int IDS_CONNECT_NOT_OPENED = 1003;
constexpr int IDS_CONNECT_ERROR = 1004;

// Commands of our own.
constexpr int ID_NEW_SURVEY = 32771;
constexpr int ID_EDIT_PROPERTIES = 32772;
constexpr int ID_SCREENSHOT = 32773;
constexpr int ID_PLAN_VIEW = 32777;
constexpr int ID_USER_DEFINED = 32778;
constexpr int ID_VERTICAL_SECTION = 32779;
constexpr int ID_CROSS_SECTION = 32780;
constexpr int ID_MULTI_VIEWS = 32781;
constexpr int ID_PROPERTIES = 32783;
constexpr int ID_ADD_SURVEY = 32784;
constexpr int ID_FLY_VIEW = 32785;
constexpr int ID_REMOVE_SURVEY = 32786;
constexpr int ID_CONNECT_DATABASE = 32788;
constexpr int ID_DISCONNECT_DATABASE = 32789;

// Framework commands, with the framework's numbers.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Status-bar panes and framework strings.
constexpr int ID_SEPARATOR = 0;
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;
constexpr int AFX_IDS_APP_TITLE = 57344;
constexpr int AFX_IDS_IDLEMESSAGE = 57345;

// Child-window ids of the frame's bars.
constexpr int AFX_IDW_TOOLBAR = 59392;
constexpr int AFX_IDW_STATUS_BAR = 59393;
