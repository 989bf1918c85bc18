// The Properties command and the hard-boundary rows of the primary well.
#include "app/TolvaneView.h"

#include <wx/dcclient.h>

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/PropSheetExt.h"
#include "app/SceneLocation.h"
#include "app/SurveyListDlog.h"
#include "app/TolvaneApp.h"
#include "data/SurveyCoordsSet.h"
#include "platform/WinTypes.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"

namespace {

// The mark in the latitude minutes of a boundary given in metres.
constexpr double kMetresMark = -987.0;

template <typename T>
void ColourToFloats(COLORREF c, T (&rgb)[3])
{
    rgb[0] = T(GetRValue(c) / 255.0);
    rgb[1] = T(GetGValue(c) / 255.0);
    rgb[2] = T(GetBValue(c) / 255.0);
}

void ShowDbError(const CDBException& e)
{
    MessageBoxA(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_ICONERROR);
}

}  // namespace

void CTolvaneView::LoadHardBoundary()
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    CSurveyCoordsSet set;
    set.m_pDatabase = pApp->m_pDatabase.get();
    // Disconnected: there is no row to read, and nothing to report.
    if (!set.m_pDatabase || !set.m_pDatabase->IsOpen())
        return;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(pApp->m_strUWI, 2);
    try {
        if (set.Open(CRecordset::snapshot, nullptr, CRecordset::none) && !set.IsBOF() &&
            !set.IsEOF()) {
            gl.m_dblHBLatDeg = set.m_numDegN.GetValue(0);
            gl.m_dblHBLatMin = set.m_numMinN.GetValue(0);
            gl.m_dblHBLatSec = set.m_numSecN.GetValue(0);
            gl.m_dblHBLongDeg = set.m_numDegW.GetValue(0);
            gl.m_dblHBLongMin = set.m_numMinW.GetValue(0);
            gl.m_dblHBLongSec = set.m_numSecW.GetValue(0);
        }
    } catch (const CDBException& e) {
        ShowDbError(e);
    }
    if (set.IsOpen())
        set.Close();
}

void CTolvaneView::SaveHardBoundary()
{
    CTolvaneApp* pApp = AfxGetApp();
    const CExtOpenGl& gl = Engine();
    try {
        CSurveyCoordsSet::WriteRow(pApp->m_pDatabase.get(), pApp->m_strUWI, 2,
                                   [&gl](CSurveyCoordsSet& set) {
                                       set.m_numDegN.SetValue(gl.m_dblHBLatDeg);
                                       set.m_numMinN.SetValue(gl.m_dblHBLatMin);
                                       set.m_numSecN.SetValue(gl.m_dblHBLatSec);
                                       set.m_numDegW.SetValue(gl.m_dblHBLongDeg);
                                       set.m_numMinW.SetValue(gl.m_dblHBLongMin);
                                       set.m_numSecW.SetValue(gl.m_dblHBLongSec);
                                   });
    } catch (const CDBException& e) {
        ShowDbError(e);
    }
}

void CTolvaneView::OnProperties(wxCommandEvent&)
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    CDirSurveySet* pSet = pApp->GetSurveySet(0);
    if (!pSet || !pSet->IsOpen()) {
        MessageBoxA(nullptr, "Properties not available until a survey is displayed.",
                    "System Message", MB_ICONINFORMATION);
        return;
    }

    // The survey to edit: picked by its UWI when the scene holds several.
    CGL_Surveys* pSurvey = nullptr;
    int nIndex = 0;
    if (gl.GetSurvey(1) != nullptr) {
        CSurveyListDlog dlg(GetFrame());
        if (dlg.DoModal() != IDOK_RES)
            return;
        pSurvey = pApp->FindSurvey(dlg.m_strSurvey, &nIndex);
    } else {
        pSurvey = gl.GetSurvey(0);
        nIndex = 0;
    }
    if (!pSurvey)
        return;

    CPropPageGrid pageGrid;
    CPropPageCoords pageCoords;
    const std::string strUWI = pSurvey->m_pSurveySet ? pSurvey->m_pSurveySet->m_strUWI : "";
    pageGrid.m_strUWI = strUWI;
    pageCoords.m_strUWI = strUWI;

    pageGrid.m_dblHBLatDeg = gl.m_dblHBLatDeg;
    pageGrid.m_dblHBLatMin = gl.m_dblHBLatMin;
    pageGrid.m_dblHBLatSec = gl.m_dblHBLatSec;
    pageGrid.m_dblHBLongDeg = gl.m_dblHBLongDeg;
    pageGrid.m_dblHBLongMin = gl.m_dblHBLongMin;
    pageGrid.m_dblHBLongSec = gl.m_dblHBLongSec;
    if (gl.m_dblHBLatMin == kMetresMark) {
        pageGrid.m_nHBMode = 1;
        pageGrid.m_dblHBNorth = gl.m_dblHBLatDeg;
        pageGrid.m_dblHBEast = gl.m_dblHBLongDeg;
    }
    pageGrid.m_dblVscale = gl.m_dblVscale;
    pageGrid.m_dblZoneOpacity = gl.m_dblZoneOpacity;
    pageGrid.m_bShowZones = gl.m_bShowZones;

    pageCoords.m_location = LocationOfSurvey(*pSurvey, gl);

    {
        // Made after the pages so that it goes first and hands them back.
        CPropSheetExt sheet("Properties", nullptr, 0);
        sheet.AddPage(&pageGrid);
        sheet.AddPage(&pageCoords);
        if (sheet.DoModal() != IDOK_RES)
            return;
    }

    // Scene-wide settings follow the primary well only.
    if (nIndex == 0) {
        ColourToFloats(pageGrid.m_nBGColor, gl.m_fBGColor);
        ColourToFloats(pageGrid.m_nTextColor, gl.m_fTextColor);
        gl.m_nLineSizeMajor = pageGrid.m_nLineSizeMajor;
        gl.m_nLineSizeMinor = pageGrid.m_nLineSizeMinor;
        gl.m_bShowWireFrame = pageGrid.m_bShowWireFrame;
        SetCoordinateMode(gl, pageCoords.m_location);
        gl.m_flLithEW = pageGrid.m_flLithEW;
        gl.m_flLithNS = pageGrid.m_flLithNS;
        gl.m_nColumnSize = int(pageGrid.m_nColumnSize);
        gl.m_bNorthWall = pageGrid.m_bNorthWall;
        gl.m_bSouthWall = pageGrid.m_bSouthWall;
        gl.m_bEastWall = pageGrid.m_bEastWall;
        gl.m_bWestWall = pageGrid.m_bWestWall;
        gl.m_bWallCorners = pageGrid.m_bWallCorners;
        gl.m_flOpacity = pageGrid.m_flOpacity;
        gl.m_bShowTextMarkers = pageGrid.m_bShowTextMarkers;
        gl.m_strNorthLabel = pageGrid.m_strNorthLabel;
        gl.m_strSouthLabel = pageGrid.m_strSouthLabel;
        gl.m_strEastLabel = pageGrid.m_strEastLabel;
        gl.m_strWestLabel = pageGrid.m_strWestLabel;
        gl.m_Nx = pageGrid.m_Nx;
        gl.m_Ny = pageGrid.m_Ny;
        gl.m_Sx = pageGrid.m_Sx;
        gl.m_Sy = pageGrid.m_Sy;
        gl.m_Ex = pageGrid.m_Ex;
        gl.m_Ey = pageGrid.m_Ey;
        gl.m_Wx = pageGrid.m_Wx;
        gl.m_Wy = pageGrid.m_Wy;
    }

    // The edited survey: its location and display settings.
    PlaceSurvey(*pSurvey, pageCoords.m_location);

    pSurvey->m_flPointSize = pageGrid.m_flPointSize;
    ColourToFloats(pageGrid.m_nColor, pSurvey->m_dblColor);
    pSurvey->m_bShowAzimuth = pageGrid.m_bShowAzimuth;
    pSurvey->m_bShowPrognosis = pageGrid.m_bShowPrognosis;
    pSurvey->m_nPointDisplay = pageGrid.m_bPointDisplay ? 1 : 2;
    pSurvey->m_flScaleEW = pageGrid.m_flScaleEW;
    pSurvey->m_flScaleNS = pageGrid.m_flScaleNS;
    pSurvey->m_dblScale = pageGrid.m_dblScale;
    pSurvey->m_bScale = pageGrid.m_bScale;
    pSurvey->m_bTops = pageGrid.m_bTops;
    pSurvey->m_dblLogTopEW = pageGrid.m_dblLogTopEW;
    pSurvey->m_dblLogTopNS = pageGrid.m_dblLogTopNS;

    // Scene-wide whichever survey was edited: grid numbers and extent.
    gl.m_bGridNumbers = pageGrid.m_bGridNumbers;
    gl.m_fMinZ = 0;
    gl.m_fMaxZ = 0;
    gl.m_fMinX = 0;
    gl.m_fMaxX = 0;
    gl.m_nColEast = pageGrid.m_nColEast;
    gl.m_nColWest = pageGrid.m_nColWest;
    gl.m_nRowNorth = pageGrid.m_nRowNorth;
    gl.m_nRowSouth = pageGrid.m_nRowSouth;

    // The hard boundary belongs to the primary well, whoever was edited.
    if (pageGrid.m_nHBMode == 1) {
        gl.m_dblHBLatDeg = pageGrid.m_dblHBNorth;
        gl.m_dblHBLongDeg = pageGrid.m_dblHBEast;
        gl.m_dblHBLatMin = kMetresMark;
    } else {
        gl.m_dblHBLatDeg = pageGrid.m_dblHBLatDeg;
        gl.m_dblHBLatMin = pageGrid.m_dblHBLatMin;
        gl.m_dblHBLatSec = pageGrid.m_dblHBLatSec;
        gl.m_dblHBLongDeg = pageGrid.m_dblHBLongDeg;
        gl.m_dblHBLongMin = pageGrid.m_dblHBLongMin;
        gl.m_dblHBLongSec = pageGrid.m_dblHBLongSec;
    }
    SaveHardBoundary();

    pSurvey->m_bShowHB = pageGrid.m_bShowHB;

    const bool bVscaleChanged = gl.m_dblVscale != pageGrid.m_dblVscale;
    gl.m_dblVscale = pageGrid.m_dblVscale;
    gl.m_dblZoneOpacity = pageGrid.m_dblZoneOpacity;
    gl.m_bShowZones = pageGrid.m_bShowZones;
    if (bVscaleChanged)
        gl.LoadSegments();

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}
