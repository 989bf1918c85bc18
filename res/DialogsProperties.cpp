// Dialog templates of the Properties sheet's pages: Display Settings (107)
// and Surface Coordinates (139).
#include "res/DialogsProperties.h"

#include "res/Resource.h"
#include "res/ResourceTables.h"

namespace {

// Edits are 40 by 14 and scroll their text horizontally.
constexpr int kEditW = 40;
constexpr int kEditH = 14;
// Every edit on both pages takes its style from this constant, and the hidden hard-boundary edits
// add CS_HIDDEN to it, so changing it changes every edit at once.
constexpr int kEdit = CS_AUTOHSCROLL;

}  // namespace

// Both templates are function-local statics, built together on the first call whatever nID is, and
// kept for the rest of the program. The pointers returned stay valid for that whole time, and
// callers must not free them. Every call after the first returns the same two addresses.
const DialogRes* LoadPropertyPageDialogRes(int nID)
{
    // A child page: its position is the sheet's business. Group boxes come
    // before the controls they frame so that those are drawn over them.
    static const DialogRes displaySettings = {
        IDD_DISPLAY_SETTINGS, "Display Settings", 0, 0, 542, 269, "MS Sans Serif", 8,
        {
            // Left column.
            {IDC_STATIC, CtlKind::Static, "Point Display Size:", 6, 22, 72, 8, CS_NONE},
            {IDC_POINT_SIZE, CtlKind::Edit, nullptr, 82, 16, kEditW, kEditH, kEdit},
            {IDC_POINT_DISPLAY, CtlKind::CheckBox, "&Point", 6, 33, 115, 10, CS_LEFTTEXT},
            {IDC_SHOW_PROGNOSIS, CtlKind::CheckBox, "Prognosis", 6, 44, 115, 10, CS_LEFTTEXT},
            {IDC_SHOW_AZIMUTH, CtlKind::CheckBox, "Azimuth (Vertical Section Plane)", 6, 55, 115, 10,
             CS_LEFTTEXT},
            {IDC_SHOW_TEXT_MARKERS, CtlKind::CheckBox, "Survey Text", 6, 66, 115, 10, CS_LEFTTEXT},
            {IDC_SHOW_WIREFRAME, CtlKind::CheckBox, "Wireframe", 6, 77, 115, 10, CS_LEFTTEXT},
            {IDC_SHOW_TOPS, CtlKind::CheckBox, "Formation Tops", 6, 88, 115, 10, CS_LEFTTEXT},
            {IDC_SHOW_SCALE, CtlKind::CheckBox, "Scale:", 6, 99, 115, 10, CS_LEFTTEXT},
            {IDC_GRID_NUMBERS, CtlKind::CheckBox, "Grid Numbers", 6, 110, 115, 10, CS_LEFTTEXT},

            // Grid walls.
            {IDC_STATIC, CtlKind::GroupBox, "Grid Walls", 131, 8, 298, 27, CS_NONE},
            {IDC_NORTH_WALL, CtlKind::CheckBox, "North", 147, 23, 33, 10, CS_NONE},
            {IDC_SOUTH_WALL, CtlKind::CheckBox, "South", 185, 23, 35, 10, CS_NONE},
            {IDC_EAST_WALL, CtlKind::CheckBox, "East", 222, 23, 30, 10, CS_NONE},
            {IDC_WEST_WALL, CtlKind::CheckBox, "West", 257, 23, 33, 10, CS_NONE},
            {IDC_WALL_CORNERS, CtlKind::CheckBox, "Corners", 385, 23, 40, 10, CS_NONE},

            // Grid labels and their offsets from the borehole.
            {IDC_STATIC, CtlKind::GroupBox, "Grid Labels", 131, 37, 298, 82, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "N:", 149, 56, 10, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "S:", 217, 56, 10, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "E:", 295, 56, 10, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "W:", 373, 56, 10, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "offset from borehole", 134, 70, 80, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "E+W-:", 134, 84, 24, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "N+S-:", 136, 101, 24, 8, CS_NONE},
            {IDC_NORTH_LABEL, CtlKind::Edit, nullptr, 160, 50, kEditW, kEditH, kEdit},
            {IDC_SOUTH_LABEL, CtlKind::Edit, nullptr, 227, 50, kEditW, kEditH, kEdit},
            {IDC_EAST_LABEL, CtlKind::Edit, nullptr, 305, 50, kEditW, kEditH, kEdit},
            {IDC_WEST_LABEL, CtlKind::Edit, nullptr, 383, 50, kEditW, kEditH, kEdit},
            {IDC_NX, CtlKind::Edit, nullptr, 160, 78, kEditW, kEditH, kEdit},
            {IDC_SX, CtlKind::Edit, nullptr, 227, 78, kEditW, kEditH, kEdit},
            {IDC_EX, CtlKind::Edit, nullptr, 305, 78, kEditW, kEditH, kEdit},
            {IDC_WX, CtlKind::Edit, nullptr, 383, 78, kEditW, kEditH, kEdit},
            {IDC_NY, CtlKind::Edit, nullptr, 160, 96, kEditW, kEditH, kEdit},
            {IDC_SY, CtlKind::Edit, nullptr, 227, 96, kEditW, kEditH, kEdit},
            {IDC_EY, CtlKind::Edit, nullptr, 305, 96, kEditW, kEditH, kEdit},
            {IDC_WY, CtlKind::Edit, nullptr, 383, 96, kEditW, kEditH, kEdit},

            // DLS grid extent.
            {IDC_STATIC, CtlKind::GroupBox, "DLS Grid Rows ", 434, 8, 93, 39, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "North", 439, 19, 30, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "South", 481, 20, 30, 8, CS_NONE},
            {IDC_ROW_NORTH, CtlKind::Edit, nullptr, 438, 29, kEditW, kEditH, kEdit},
            {IDC_ROW_SOUTH, CtlKind::Edit, nullptr, 482, 29, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::GroupBox, "DLS Grid Columns", 433, 55, 93, 39, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "East", 439, 64, 30, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "West", 481, 64, 30, 8, CS_NONE},
            {IDC_COL_EAST, CtlKind::Edit, nullptr, 438, 76, kEditW, kEditH, kEdit},
            {IDC_COL_WEST, CtlKind::Edit, nullptr, 482, 76, kEditW, kEditH, kEdit},

            // Line sizes.
            {IDC_STATIC, CtlKind::GroupBox, "Line Sizes", 6, 123, 73, 55, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Major:", 12, 146, 20, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Minor:", 12, 165, 20, 8, CS_NONE},
            {IDC_LINE_SIZE_MAJOR, CtlKind::Edit, nullptr, 32, 140, kEditW, kEditH, kEdit},
            {IDC_LINE_SIZE_MINOR, CtlKind::Edit, nullptr, 32, 159, kEditW, kEditH, kEdit},

            // Depth scale.
            {IDC_STATIC, CtlKind::GroupBox, "Scale", 80, 123, 120, 55, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "offset from borehole", 89, 131, 80, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "E+W-:", 84, 143, 21, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "N+S-:", 82, 162, 23, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Increment", 150, 149, 40, 8, CS_NONE},
            {IDC_SCALE_EW, CtlKind::Edit, nullptr, 105, 140, kEditW, kEditH, kEdit},
            {IDC_SCALE_NS, CtlKind::Edit, nullptr, 105, 159, kEditW, kEditH, kEdit},
            {IDC_SCALE_INCREMENT, CtlKind::Edit, nullptr, 150, 159, kEditW, kEditH, kEdit},

            // Lithology column.
            {IDC_STATIC, CtlKind::GroupBox, "Lithology Column", 200, 123, 153, 55, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "offset from borehole", 210, 131, 80, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "E+W-:", 201, 143, 21, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "N+S-:", 201, 164, 21, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Column Size:", 266, 146, 45, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Opacity (0-1):", 267, 163, 45, 8, CS_NONE},
            {IDC_LITH_EW, CtlKind::Edit, nullptr, 222, 140, kEditW, kEditH, kEdit},
            {IDC_LITH_NS, CtlKind::Edit, nullptr, 222, 159, kEditW, kEditH, kEdit},
            {IDC_COLUMN_SIZE, CtlKind::Edit, nullptr, 311, 140, kEditW, kEditH, kEdit},
            {IDC_LITH_OPACITY, CtlKind::Edit, nullptr, 312, 157, kEditW, kEditH, kEdit},

            // Formation-top labels.
            {IDC_STATIC, CtlKind::GroupBox, "Log Tops", 356, 123, 73, 55, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "E+W-:", 360, 143, 22, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "N+S-:", 360, 164, 22, 8, CS_NONE},
            {IDC_LOG_TOP_EW, CtlKind::Edit, nullptr, 384, 140, kEditW, kEditH, kEdit},
            {IDC_LOG_TOP_NS, CtlKind::Edit, nullptr, 384, 157, kEditW, kEditH, kEdit},

            // Colours: a button and the swatch frame it paints.
            {IDC_POINT_COLOR, CtlKind::Button, "Point Color", 435, 125, 57, 14, CS_NONE},
            {IDC_BACK_COLOR, CtlKind::Button, "Back Color", 435, 144, 57, 14, CS_NONE},
            {IDC_TEXT_COLOR, CtlKind::Button, "Label Text Color", 435, 163, 57, 14, CS_NONE},
            {IDC_POINT_SWATCH, CtlKind::Static, nullptr, 495, 124, 16, 15, CS_NONE},
            {IDC_BACK_SWATCH, CtlKind::Static, nullptr, 495, 143, 16, 15, CS_NONE},
            {IDC_TEXT_SWATCH, CtlKind::Static, nullptr, 495, 162, 16, 15, CS_NONE},

            // Hard boundary: latitude and longitude, or metres from the
            // borehole (hidden until that form is chosen).
            {IDC_STATIC, CtlKind::GroupBox, "Hard Boundary", 6, 180, 421, 66, CS_NONE},
            {IDC_HB_DEG_LABEL, CtlKind::Static, "Degree\xC2\xB0", 44, 191, 40, 8, CS_RIGHT},
            {IDC_HB_MIN_LABEL, CtlKind::Static, "Minutes", 92, 191, 35, 8, CS_RIGHT},
            {IDC_HB_SEC_LABEL, CtlKind::Static, "Seconds", 140, 191, 35, 8, CS_RIGHT},
            {IDC_HB_LAT_LABEL, CtlKind::Static, "Lat:", 26, 205, 16, 8, CS_NONE},
            {IDC_HB_LONG_LABEL, CtlKind::Static, "Long:", 20, 225, 22, 8, CS_NONE},
            {IDC_HB_LAT_DEG, CtlKind::Edit, nullptr, 43, 203, kEditW, kEditH, kEdit},
            {IDC_HB_LAT_MIN, CtlKind::Edit, nullptr, 87, 203, kEditW, kEditH, kEdit},
            {IDC_HB_LAT_SEC, CtlKind::Edit, nullptr, 135, 203, kEditW, kEditH, kEdit},
            {IDC_HB_LONG_DEG, CtlKind::Edit, nullptr, 43, 220, kEditW, kEditH, kEdit},
            {IDC_HB_LONG_MIN, CtlKind::Edit, nullptr, 87, 220, kEditW, kEditH, kEdit},
            {IDC_HB_LONG_SEC, CtlKind::Edit, nullptr, 135, 220, kEditW, kEditH, kEdit},
            {IDC_HB_DMS, CtlKind::CheckBox, "DMS Format", 181, 214, 55, 10, CS_NONE},
            {IDC_HB_FORMAT, CtlKind::Button, "HB Format", 181, 196, 50, 14, CS_NONE},
            {IDC_SHOW_HB, CtlKind::CheckBox, "Show Boundaries", 181, 223, 71, 10, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Line Size:", 278, 209, 34, 8, CS_NONE},
            {IDC_HB_LINE_SIZE, CtlKind::Edit, nullptr, 312, 203, kEditW, kEditH, kEdit},
            {IDC_HB_COLOR, CtlKind::Button, "Color", 260, 220, 50, 14, CS_NONE},
            {IDC_HB_SWATCH, CtlKind::Static, nullptr, 312, 218, 16, 16, CS_NONE},
            {IDC_HB_NORTH, CtlKind::Edit, nullptr, 43, 203, kEditW, kEditH, kEdit | CS_HIDDEN},
            {IDC_HB_EAST, CtlKind::Edit, nullptr, 43, 220, kEditW, kEditH, kEdit | CS_HIDDEN},
            {IDC_HB_NORTH_LABEL, CtlKind::Static, "N(+)/S(-):", 9, 205, 34, 8, CS_HIDDEN},
            {IDC_HB_EAST_LABEL, CtlKind::Static, "E(+)/W(-):", 7, 225, 36, 8, CS_HIDDEN},
            {IDC_HB_METRES_LABEL, CtlKind::Static, "Meters from Borehole", 45, 191, 80, 8, CS_HIDDEN},

            // Steering zones and vertical scaling.
            {IDC_STATIC, CtlKind::GroupBox, "Zone / Tops", 432, 180, 95, 66, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Vertical Scaling:", 433, 196, 52, 8, CS_RIGHT},
            {IDC_STATIC, CtlKind::Static, "Opacity:", 458, 212, 27, 8, CS_RIGHT},
            {IDC_VSCALE, CtlKind::Edit, nullptr, 486, 190, kEditW, kEditH, kEdit},
            {IDC_ZONE_OPACITY, CtlKind::Edit, nullptr, 486, 206, kEditW, kEditH, kEdit},
            {IDC_SHOW_ZONES, CtlKind::CheckBox, "Display ", 486, 227, 40, 10, CS_NONE},
        }};

    // The note about unsaved coordinates starts hidden. Its text is broken by "\n" into three
    // lines inside a box 136 by 26. The DLS and NTS group boxes lie inside the Coordinate System
    // box and are listed after it, so the outer frame is drawn first and the inner ones over it.
    static const DialogRes surfaceCoords = {
        IDD_SURFACE_COORDS, "Surface Coordinates", 0, 0, 383, 244, "MS Sans Serif", 8,
        {
            // Surface location in latitude and longitude.
            {IDC_STATIC, CtlKind::Static, "Bore Hole Long/Lat (Surface Location)", 7, 7, 140, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Degree\xC2\xB0", 39, 19, 40, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Minutes", 87, 19, 40, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Seconds", 135, 19, 40, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Lat:", 15, 33, 20, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Long:", 15, 53, 22, 8, CS_NONE},
            {IDC_DEG_N, CtlKind::Edit, nullptr, 39, 28, kEditW, kEditH, kEdit},
            {IDC_MIN_N, CtlKind::Edit, nullptr, 87, 28, kEditW, kEditH, kEdit},
            {IDC_SEC_N, CtlKind::Edit, nullptr, 135, 28, kEditW, kEditH, kEdit},
            {IDC_DEG_W, CtlKind::Edit, nullptr, 39, 50, kEditW, kEditH, kEdit},
            {IDC_MIN_W, CtlKind::Edit, nullptr, 87, 50, kEditW, kEditH, kEdit},
            {IDC_SEC_W, CtlKind::Edit, nullptr, 135, 50, kEditW, kEditH, kEdit},
            {IDC_DMS, CtlKind::CheckBox, "DMS Format", 181, 33, 55, 10, CS_NONE},
            {IDC_COORDS_NOT_SAVED, CtlKind::Static,
             "Not saved yet: the database\ncould not be read, so these are\nthe values in force.",
             240, 7, 136, 26, CS_HIDDEN},

            {IDC_STATIC, CtlKind::GroupBox, "Coordinate System", 7, 72, 369, 165, CS_NONE},

            // DLS location.
            {IDC_STATIC, CtlKind::GroupBox, "DLS", 7, 86, 153, 145, CS_NONE},
            {IDC_DLS_ENABLE, CtlKind::CheckBox, "Enable", 121, 95, 38, 10, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Meters North of South Boundary:", 1, 113, 112, 8, CS_RIGHT},
            {IDC_NORTH, CtlKind::Edit, nullptr, 115, 108, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Meters East of West Boundary:", 1, 129, 112, 8, CS_RIGHT},
            {IDC_EAST, CtlKind::Edit, nullptr, 115, 124, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Road Allowance:", 57, 145, 56, 8, CS_RIGHT},
            {IDC_ROAD, CtlKind::Edit, nullptr, 115, 140, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Section:", 85, 162, 28, 8, CS_RIGHT},
            {IDC_SEC, CtlKind::Edit, nullptr, 115, 157, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Township:", 79, 180, 34, 8, CS_RIGHT},
            {IDC_TWN, CtlKind::Edit, nullptr, 115, 175, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Range:", 88, 196, 25, 8, CS_RIGHT},
            {IDC_RANGE, CtlKind::Edit, nullptr, 115, 190, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Meridian:", 82, 213, 31, 8, CS_RIGHT},
            {IDC_MERIDIAN, CtlKind::Edit, nullptr, 114, 207, kEditW, kEditH, kEdit},

            // NTS location.
            {IDC_STATIC, CtlKind::GroupBox, "NTS", 177, 86, 180, 145, CS_NONE},
            {IDC_NTS_ENABLE, CtlKind::CheckBox, "Enable", 317, 96, 38, 10, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Series:", 183, 115, 26, 8, CS_RIGHT},
            {IDC_SERIES, CtlKind::Edit, nullptr, 211, 109, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Area:", 187, 131, 22, 8, CS_RIGHT},
            {IDC_AREA, CtlKind::Edit, nullptr, 211, 125, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Sheet:", 183, 147, 26, 8, CS_RIGHT},
            {IDC_SHEET, CtlKind::Edit, nullptr, 211, 141, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Block:", 185, 163, 24, 8, CS_RIGHT},
            {IDC_BLOCK, CtlKind::Edit, nullptr, 211, 157, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Unit:", 191, 179, 18, 8, CS_RIGHT},
            {IDC_UNIT, CtlKind::Edit, nullptr, 211, 173, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "\xC2\xBC Unit:", 183, 195, 26, 8, CS_RIGHT},
            {IDC_QRT_UNIT, CtlKind::Edit, nullptr, 211, 189, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "Corner:", 271, 115, 26, 8, CS_RIGHT},
            {IDC_CORNER, CtlKind::ComboBox, nullptr, 299, 111, 48, 102, CS_DROPDOWN | CS_SORT},
            {IDC_STATIC, CtlKind::Static, "NS:", 281, 131, 16, 8, CS_RIGHT},
            {IDC_NS_CORNER, CtlKind::Edit, nullptr, 299, 125, kEditW, kEditH, kEdit},
            {IDC_STATIC, CtlKind::Static, "EW:", 279, 147, 18, 8, CS_RIGHT},
            {IDC_EW_CORNER, CtlKind::Edit, nullptr, 299, 141, kEditW, kEditH, kEdit},
        }};

    // Only the two page IDs give a template. A caller has to handle null for any other ID before
    // using the result.
    switch (nID) {
    case IDD_DISPLAY_SETTINGS:
        return &displaySettings;
    case IDD_SURFACE_COORDS:
        return &surfaceCoords;
    // Any ID other than IDD_DISPLAY_SETTINGS and IDD_SURFACE_COORDS ends up here, including the ID
    // of a dialog that is not a property page.
    default:
        return nullptr;
    }
}
