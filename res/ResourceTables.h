// The viewer's resources as plain tables: menus, accelerators, toolbar,
// dialog templates and the string table. The application builds its wx
// windows from them, so ids, texts and order live in one place.
#pragma once

#include <string>
#include <vector>

// Menus: an entry with id 0 and no text is a separator. A check entry
// shows a check mark beside it while its state is on (a bar shown, the view
// mode in force).
struct MenuItemRes {
    int id;
    const char* text;
    bool bCheck = false;
};

struct PopupRes {
    const char* text;
    std::vector<MenuItemRes> items;
};

// The menu resource with the given id (128 main menu, 132 popup menu);
// an unknown id gives an empty menu.
const std::vector<PopupRes>& LoadMenuRes(int nID);

// Accelerators: virtual-key codes as the keyboard reports them.
enum AccelFlags { FVIRTKEY = 1, FSHIFT = 4, FCONTROL = 8, FALT = 16 };
enum VirtualKeys {
    VK_BACK = 0x08,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F6 = 0x75,
};

struct AccelRes {
    int flags;  // FVIRTKEY with FSHIFT / FCONTROL / FALT
    int key;    // virtual key: 'A'..'Z' or a VK_ value
    int cmd;
};

const std::vector<AccelRes>& LoadAcceleratorsRes(int nID);

// Toolbar: buttons of 16 by 15 pixels; an id of 0 is a separator. Each
// button's image is an XPM picture.
constexpr int TOOLBAR_IMAGE_WIDTH = 16;
constexpr int TOOLBAR_IMAGE_HEIGHT = 15;

struct ToolButtonRes {
    int id;
    const char* const* xpm;  // nullptr for a separator
    bool bCheck = false;     // shown pressed while its state is on
};

const std::vector<ToolButtonRes>& LoadToolBarRes(int nID);

// The program's icon (resource 128) as an XPM picture.
const char* const* LoadIconXpm(int nID);

// Dialog templates in dialog units, controls in tab order.
enum class CtlKind {
    Static,       // text label
    Icon,         // the program's icon
    ListBox,
    Edit,
    Button,
    DefButton,
    CheckBox,
    GroupBox,     // frame with a caption around other controls
    RadioButton,  // CS_GROUP starts a new group of choices
    ComboBox,     // CS_DROPDOWN editable, CS_DROPDOWNLIST choice only
    ListView,     // report-style list with columns
    TreeView,     // tree of items
};

enum CtlStyle {
    CS_NONE = 0,
    CS_RIGHT = 1,         // right-aligned static text
    CS_SORT = 2,          // sorted list box
    CS_PASSWORD = 4,      // masked edit
    CS_AUTOHSCROLL = 8,   // edit scrolls horizontally
    CS_HIDDEN = 16,       // created invisible
    CS_NOTIFY = 32,       // list box tells its parent of clicks
    CS_GROUP = 64,
    CS_DROPDOWN = 128,      // combo box whose text can be typed
    CS_DROPDOWNLIST = 256,  // combo box that only offers its list
    CS_MULTIPLESEL = 512,   // list box where several entries can be chosen
    CS_LEFTTEXT = 1024,     // check box or radio button with its text on the left
    CS_READONLY = 2048,     // edit that shows but does not take text
    CS_SINGLESEL = 4096,    // report list where one row at a time is chosen
    CS_MULTILINE = 8192,    // edit of several lines
    CS_OWNERDATA = 16384,   // report list that asks its dialog for the rows it paints
};

struct ControlRes {
    int id;
    CtlKind kind;
    const char* text;
    int x, y, cx, cy;
    int style;
};

struct DialogRes {
    int id;
    const char* caption;
    int x, y, cx, cy;
    const char* fontName;
    int fontSize;
    std::vector<ControlRes> controls;
};

// The dialog template with the given id, or nullptr.
const DialogRes* LoadDialogRes(int nID);

// Templates kept beside the dialogs they belong to; LoadDialogRes asks
// each of these in turn. Each answers nullptr for an id it does not hold.
const DialogRes* LoadSelectSurveyDialogRes(int nID);   // DialogsSurveys.cpp
const DialogRes* LoadPropertyPageDialogRes(int nID);   // DialogsProperties.cpp

// String table: the text of a string id, empty when there is none.
std::string LoadStringRes(int nID);

// A command prompt is "status text\ntooltip"; these split it.
std::string PromptStatusText(const std::string& prompt);
std::string PromptToolTip(const std::string& prompt);
