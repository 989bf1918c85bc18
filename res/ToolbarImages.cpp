// Pictures of the toolbar buttons and of the program icon (XPM, 16 by 15
// for the buttons).
#include "res/ResourceTables.h"

#include "res/Resource.h"

namespace {

// A page with a well path curving down from the surface.
const char* const xpmNewSurvey[] = {
    "16 15 4 1", "  c None", "# c #000000", "w c #FFFFFF", "r c #C00000",
    "  ##########    ",
    "  #wwwwwwww##   ",
    "  #wrwwwwww#w#  ",
    "  #wrwwwwww#### ",
    "  #wrwwwwwwwww# ",
    "  #wwrwwwwwwww# ",
    "  #wwrwwwwwwww# ",
    "  #wwwrwwwwwww# ",
    "  #wwwwrwwwwww# ",
    "  #wwwwwrrwwww# ",
    "  #wwwwwwwrrww# ",
    "  #wwwwwwwwwrr# ",
    "  #wwwwwwwwwww# ",
    "  #wwwwwwwwwww# ",
    "  ############# ",
};

// A second well path with a plus sign.
const char* const xpmAddSurvey[] = {
    "16 15 4 1", "  c None", "r c #C00000", "b c #0000C0", "g c #008000",
    " r     b        ",
    " r     b        ",
    " r     b        ",
    "  r     b       ",
    "  r     b       ",
    "   r     b      ",
    "    r     b   g ",
    "     rr    b  g ",
    "       rr  ggggg",
    "         r    g ",
    "              g ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// A well path with a minus sign.
const char* const xpmRemoveSurvey[] = {
    "16 15 3 1", "  c None", "r c #C00000", "b c #0000C0",
    " r     b        ",
    " r     b        ",
    " r     b        ",
    "  r     b       ",
    "  r     b       ",
    "   r     b      ",
    "    r     b     ",
    "     rr    b    ",
    "       rr  rrrrr",
    "         r      ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// A well path with a cross.
const char* const xpmRemoveSurvey2[] = {
    "16 15 3 1", "  c None", "r c #C00000", "b c #0000C0",
    " r     b        ",
    " r     b        ",
    " r     b        ",
    "  r     b       ",
    "  r     b       ",
    "   r     b      ",
    "    r     b r  r",
    "     rr    b rr ",
    "       rr   rr  ",
    "         r r  r ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
};

// A sheet with check boxes.
const char* const xpmProperties[] = {
    "16 15 4 1", "  c None", "# c #000000", "w c #FFFFFF", "g c #008000",
    " ############## ",
    " #wwwwwwwwwwww# ",
    " #w###wwwwwwww# ",
    " #w#g#w######w# ",
    " #w###wwwwwwww# ",
    " #wwwwwwwwwwww# ",
    " #w###wwwwwwww# ",
    " #w#g#w######w# ",
    " #w###wwwwwwww# ",
    " #wwwwwwwwwwww# ",
    " #w###wwwwwwww# ",
    " #w#w#w######w# ",
    " #w###wwwwwwww# ",
    " #wwwwwwwwwwww# ",
    " ############## ",
};

// A camera.
const char* const xpmScreenshot[] = {
    "16 15 4 1", "  c None", "# c #000000", "x c #808080", "b c #4060C0",
    "                ",
    "                ",
    "     #####      ",
    "    #xxxxx#     ",
    " ############## ",
    " #xxxxxxxxxxxx# ",
    " #xxxx####xxxx# ",
    " #xxx#bbbb#xxx# ",
    " #xxx#bbbb#xxx# ",
    " #xxx#bbbb#xxx# ",
    " #xxxx####xxxx# ",
    " #xxxxxxxxxxxx# ",
    " ############## ",
    "                ",
    "                ",
};

// A grid seen from above with a path.
const char* const xpmPlanView[] = {
    "16 15 3 1", "  c None", "x c #808080", "r c #C00000",
    "xxxxxxxxxxxxxxxx",
    "x    x    x    x",
    "x r  x    x    x",
    "x  r x    x    x",
    "xxxxrxxxxxxxxxxx",
    "x    r    x    x",
    "x    xr   x    x",
    "x    x r  x    x",
    "xxxxxxxxrxxxxxxx",
    "x    x   rr    x",
    "x    x    xrr  x",
    "x    x    x  r x",
    "x    x    x   rx",
    "x    x    x    x",
    "xxxxxxxxxxxxxxxx",
};

// A grid in perspective.
const char* const xpmUserDefined[] = {
    "16 15 3 1", "  c None", "x c #808080", "r c #C00000",
    "       r        ",
    "       r        ",
    "       r        ",
    "        r       ",
    "        r       ",
    "         r      ",
    "     xxxxrxxx   ",
    "    x  x  rx x  ",
    "   xxxxxxxxrxxx ",
    "  x   x   x rr x",
    " xxxxxxxxxxxxxxx",
    " x   x   x   x  ",
    "xxxxxxxxxxxxxxx ",
    "                ",
    "                ",
};

// A vertical section: depth axis with a curving path.
const char* const xpmVerticalSection[] = {
    "16 15 3 1", "  c None", "# c #000000", "r c #C00000",
    "################",
    "#r              ",
    "#r              ",
    "#r              ",
    "#r              ",
    "# r             ",
    "# r             ",
    "#  r            ",
    "#   r           ",
    "#    rr         ",
    "#      rrr      ",
    "#         rrrrrr",
    "#               ",
    "#               ",
    "#               ",
};

// A cross section: the path seen end on.
const char* const xpmCrossSection[] = {
    "16 15 3 1", "  c None", "# c #000000", "r c #C00000",
    "################",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "       r        ",
    "      rrr       ",
    "     rrrrr      ",
    "      rrr       ",
    "                ",
    "################",
};

// Four quadrants.
const char* const xpmMultiViews[] = {
    "16 15 4 1", "  c None", "# c #000000", "w c #FFFFFF", "r c #C00000",
    "################",
    "#wwwwww##wwwwww#",
    "#wrwwww##wwwrww#",
    "#wwrwww##wwrwww#",
    "#wwwrrw##wrwwww#",
    "#wwwwww##wwwwww#",
    "################",
    "################",
    "#wwwwww##wwwwww#",
    "#rwwwww##wwrwww#",
    "#wrwwww##wwrwww#",
    "#wwrrrw##wrrrww#",
    "#wwwwww##wwwwww#",
    "################",
    "                ",
};

// A paper plane: the fly view.
const char* const xpmFlyView[] = {
    "16 15 3 1", "  c None", "# c #000000", "b c #4060C0",
    "               #",
    "             ##b",
    "           ##bb#",
    "         ##bbb# ",
    "       ##bbbb#  ",
    "     ##bbbbb#   ",
    "   ##bbbbbb#    ",
    " ##bbbbbbb#     ",
    "   ###bbb#      ",
    "      #bb#      ",
    "      #b#       ",
    "      ##        ",
    "      #         ",
    "                ",
    "                ",
};

// A question mark.
const char* const xpmAbout[] = {
    "16 15 3 1", "  c None", "# c #000080", "w c #FFFFFF",
    "     ######     ",
    "    ##    ##    ",
    "   ##      ##   ",
    "   ##      ##   ",
    "           ##   ",
    "          ##    ",
    "         ##     ",
    "        ##      ",
    "       ##       ",
    "       ##       ",
    "       ##       ",
    "                ",
    "       ##       ",
    "       ##       ",
    "                ",
};

// The program icon: a well path over a grid.
const char* const xpmIcon[] = {
    "32 32 5 1", "  c None", "x c #808080", "r c #C00000", "# c #000000",
    "g c #E0E0E0",
    "################################",
    "#gggggggggggggggggggggggggggggg#",
    "#ggrggggggggggggggggggggggggggg#",
    "#ggrggggggggggggggggggggggggggg#",
    "#ggrggggggggggggggggggggggggggg#",
    "#gggrgggggggggggggggggggggggggg#",
    "#gggrgggggggggggggggggggggggggg#",
    "#gggrgggggggggggggggggggggggggg#",
    "#ggggrggggggggggggggggggggggggg#",
    "#ggggrggggggggggggggggggggggggg#",
    "#gggggrgggggggggggggggggggggggg#",
    "#gggggrgggggggggggggggggggggggg#",
    "#ggggggrggggggggggggggggggggggg#",
    "#gggggggrgggggggggggggggggggggg#",
    "#ggggggggrggggggggggggggggggggg#",
    "#gggggggggrrggggggggggggggggggg#",
    "#gggggggggggrrggggggggggggggggg#",
    "#gggggggggggggrrrgggggggggggggg#",
    "#gggggggggggggggrrrrggggggggggg#",
    "#ggggggggggggggggggrrrrrrgggggg#",
    "#gggggggggggggggggggggggrrrrrgg#",
    "#xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xgggggxgggggxgggggxgggggxggggx#",
    "#xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#",
    "################################",
};

}  // namespace

// Hands out the main toolbar's button list when nID is IDR_MAINFRAME and an empty list for any
// other id. Both lists are function-local statics, so they are built once on first call and the
// returned reference stays valid for the rest of the program. Callers can walk the result
// directly, with no null check.
const std::vector<ToolButtonRes>& LoadToolBarRes(int nID)
{
    // Entries stand in toolbar order. The {0, nullptr} entries carry no id and no picture, so a
    // caller that draws pictures has to skip them. ID_REMOVE_SURVEY appears twice, each time with
    // its own picture, so a lookup by id can meet it twice. Only the six view entries, from
    // ID_PLAN_VIEW through ID_FLY_VIEW, give the third field, as true; every other entry leaves it
    // out.
    static const std::vector<ToolButtonRes> toolbar = {
        {ID_FILE_OPEN, xpmNewSurvey},
        {ID_ADD_SURVEY, xpmAddSurvey},
        {ID_REMOVE_SURVEY, xpmRemoveSurvey},
        {ID_REMOVE_SURVEY, xpmRemoveSurvey2},
        {0, nullptr},
        {ID_PROPERTIES, xpmProperties},
        {0, nullptr},
        {ID_SCREENSHOT, xpmScreenshot},
        {ID_PLAN_VIEW, xpmPlanView, true},
        {ID_USER_DEFINED, xpmUserDefined, true},
        {ID_VERTICAL_SECTION, xpmVerticalSection, true},
        {ID_CROSS_SECTION, xpmCrossSection, true},
        {ID_MULTI_VIEWS, xpmMultiViews, true},
        {ID_FLY_VIEW, xpmFlyView, true},
        {ID_APP_ABOUT, xpmAbout},
    };
    // The list returned for any id other than IDR_MAINFRAME has no entries, so an unknown id
    // yields an empty toolbar rather than an error.
    static const std::vector<ToolButtonRes> none;
    return nID == IDR_MAINFRAME ? toolbar : none;
}

// Gives the 32 by 32 program icon picture for IDR_MAINFRAME and nullptr for any other id, so
// callers must check the result before handing it to an XPM loader.
const char* const* LoadIconXpm(int nID)
{
    return nID == IDR_MAINFRAME ? xpmIcon : nullptr;
}
