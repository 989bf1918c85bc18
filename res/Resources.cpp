// Menus, accelerators, dialog templates and the string table.
#include "res/ResourceTables.h"

#include <map>

#include "res/Resource.h"

// Returns a reference to a function-local static built once on the first call, so the caller may
// hold it for the life of the program. 128 gives the main menu and 132 the popup; any other id
// gives the empty none vector rather than a dangling reference.
const std::vector<PopupRes>& LoadMenuRes(int nID)
{
    // Top-level popups in menu-bar order; {0, nullptr} in File is the separator above Exit. All
    // seven View entries are check entries. New Survey carries ID_FILE_OPEN, so it issues the same
    // command as Ctrl+O in the accelerator table.
    static const std::vector<PopupRes> mainMenu = {
        {"&File",
         {{ID_SCREENSHOT, "Save Screen"},
          {ID_FILE_OPEN, "New Survey"},
          {ID_CONNECT_DATABASE, "Connect to Database..."},
          {ID_DISCONNECT_DATABASE, "Disconnect from Database..."},
          {0, nullptr},
          {ID_APP_EXIT, "E&xit"}}},
        {"&Edit",
         {{ID_EDIT_PROPERTIES, "Properties"},
          {ID_ADD_SURVEY, "Add Survey"},
          {ID_REMOVE_SURVEY, "Remove Survey"}}},
        {"&View",
         {{ID_PLAN_VIEW, "Plan View", true},
          {ID_VIEW_TOOLBAR, "&Toolbar", true},
          {ID_VIEW_STATUS_BAR, "&Status Bar", true},
          {ID_USER_DEFINED, "User Defined", true},
          {ID_VERTICAL_SECTION, "Vertical Section", true},
          {ID_CROSS_SECTION, "Cross Section", true},
          {ID_MULTI_VIEWS, "Multi Views", true}}},
        {"&Window",
         {{ID_WINDOW_NEW, "&New Window"},
          {ID_WINDOW_CASCADE, "&Cascade"},
          {ID_WINDOW_TILE_HORZ, "&Tile"},
          {ID_WINDOW_ARRANGE, "&Arrange Icons"}}},
        {"&Help", {{ID_APP_ABOUT, "&About Tolvane..."}}},
    };
    // Popup menu 132 has a single entry carrying ID_EDIT_PROPERTIES, the same command as Edit >
    // Properties.
    static const std::vector<PopupRes> popupMenu = {
        {"Popup", {{ID_EDIT_PROPERTIES, "Edit Properties"}}},
    };
    static const std::vector<PopupRes> none;
    if (nID == IDR_MAINFRAME)
        return mainMenu;
    if (nID == IDR_POPUP_EDIT)
        return popupMenu;
    return none;
}

// Only the main frame (128) has accelerators; any other id gets the empty table. Letters are
// written as uppercase characters, which are their virtual-key codes ('C' is 0x43). Several
// commands have two keys: copy is Ctrl+C and Ctrl+Insert, cut is Ctrl+X and Shift+Delete, paste is
// Ctrl+V and Shift+Insert, and undo is Ctrl+Z and Alt+Backspace. F6 and Shift+F6 step between
// panes.
const std::vector<AccelRes>& LoadAcceleratorsRes(int nID)
{
    static const std::vector<AccelRes> table = {
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
        {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    };
    static const std::vector<AccelRes> none;
    return nID == IDR_MAINFRAME ? table : none;
}

// Tries its own two templates, then LoadSelectSurveyDialogRes, then LoadPropertyPageDialogRes, and
// the first non-null answer wins. An id held in two places therefore resolves to the earlier one,
// and nullptr comes back only when all three miss.
const DialogRes* LoadDialogRes(int nID)
{
    static const DialogRes about = {
        IDD_ABOUTBOX, "About Tolvane", 0, 0, 235, 55, "MS Sans Serif", 8,
        {
            {IDR_MAINFRAME, CtlKind::Icon, nullptr, 11, 17, 20, 20, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Tolvane Version 1.0", 40, 10, 119, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Directional survey viewer", 40, 25, 119, 8, CS_NONE},
            {IDOK_RES, CtlKind::DefButton, "OK", 178, 7, 50, 14, CS_GROUP},
        }};
    // Unlike the other templates, this one carries a position (60, 70). The right-aligned labels
    // both end at x 36 (4 + 32 and 0 + 36), just left of the edits at x 40. Change Password and
    // the two check boxes are created hidden.
    static const DialogRes connect = {
        IDD_CONNECT_DATABASE, "Connect Database", 60, 70, 179, 125, "MS Sans Serif", 8,
        {
            {IDC_STATIC, CtlKind::Static, "Databases:", 4, 4, 47, 9, CS_NONE},
            {IDC_DATABASES, CtlKind::ListBox, nullptr, 4, 16, 172, 43, CS_SORT | CS_NOTIFY},
            {IDC_STATIC, CtlKind::Static, "User ID:", 4, 68, 32, 9, CS_RIGHT},
            {IDC_USERID, CtlKind::Edit, nullptr, 40, 64, 64, 13, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Password:", 0, 84, 36, 8, CS_RIGHT},
            {IDC_PASSWORD, CtlKind::Edit, nullptr, 40, 80, 64, 12, CS_PASSWORD | CS_AUTOHSCROLL},
            {IDC_CONNECT, CtlKind::DefButton, "Connect", 120, 64, 50, 14, CS_NONE},
            {IDCANCEL_RES, CtlKind::Button, "Cancel", 120, 80, 50, 14, CS_NONE},
            {IDC_CHANGE_PASSWORD, CtlKind::Button, "Change Password...", 96, 107, 74, 14, CS_HIDDEN},
            {IDC_QUICK_DICTIONARY_LOAD, CtlKind::CheckBox, "Quick Dictionary Load", 5, 100, 85, 10, CS_HIDDEN},
            {IDC_BACKUP_DATABASE, CtlKind::CheckBox, "Backup Database", 5, 112, 85, 10, CS_HIDDEN},
        }};
    switch (nID) {
    case IDD_ABOUTBOX:
        return &about;
    case IDD_CONNECT_DATABASE:
        return &connect;
    default:
        break;
    }
    if (const DialogRes* res = LoadSelectSurveyDialogRes(nID))
        return res;
    return LoadPropertyPageDialogRes(nID);
}

// Looks the id up in a map built once; a missing id returns an empty string rather than failing. A
// command prompt holds its status text and tooltip separated by '\n'. An entry with no '\n', such
// as Edit Properties, gets an empty tooltip from PromptToolTip.
std::string LoadStringRes(int nID)
{
    static const std::map<int, const char*> table = {
        {IDR_MAINFRAME, "Tolvane"},
        {IDS_CONNECT_MISSING,
         "Please select a database and enter both a user ID and a password."},
        {IDS_CONNECT_NOT_OPENED, "The connection to the database was not opened."},
        {IDS_CONNECT_ERROR,
         "An error occurred while connecting to the database. Check the user ID "
         "and password and try again."},
        {ID_NEW_SURVEY, "New Survey\nNew Survey"},
        {ID_EDIT_PROPERTIES, "Edit Properties"},
        {ID_SCREENSHOT, "Screenshot\nScreenshot"},
        {ID_PLAN_VIEW, "Show Plan View\nPlan View"},
        {ID_USER_DEFINED, "Show User Defined\nUser Defined"},
        {ID_VERTICAL_SECTION, "Show Azimuth (Vertical Section)\nAzimuth (Vertical Section)"},
        {ID_CROSS_SECTION, "Show Cross Section\nCross Section"},
        {ID_MULTI_VIEWS, "Show Multi Views View\nMulti Views"},
        {ID_PROPERTIES, "Properties\nProperties"},
        {ID_ADD_SURVEY, "Add Survey\nAdd Survey"},
        {ID_REMOVE_SURVEY, "Remove Survey\nRemove Survey"},
        {AFX_IDS_APP_TITLE, "Tolvane"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "New Survey\nNew Survey"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_APP_ABOUT, "Show program information and version\nAbout"},
        {ID_APP_EXIT, "Quit the application\nExit"},
        {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
    };
    auto it = table.find(nID);
    return it == table.end() ? std::string() : std::string(it->second);
}

std::string PromptStatusText(const std::string& prompt)
{
    // find returns npos when there is no '\n', and substr(0, npos) keeps the whole string. "Create
    // a new document\nNew" gives "Create a new document", and "Ready" gives "Ready".
    return prompt.substr(0, prompt.find('\n'));
}

std::string PromptToolTip(const std::string& prompt)
{
    // Returns the text after the first '\n'. "Create a new document\nNew" gives "New", and "CAP"
    // gives an empty string. A trailing '\n' also gives an empty string, since substr at exactly
    // the size is allowed.
    auto nl = prompt.find('\n');
    return nl == std::string::npos ? std::string() : prompt.substr(nl + 1);
}
