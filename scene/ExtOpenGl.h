// The scene engine: one per process, embedded in the application object.
// It holds every display setting of the scene, the camera table, the
// window's rendering context and the displayed surveys; each drawing concern
// is a group of member functions in its own source file working on this
// shared state.
#pragma once

#include "platform/WinTypes.h"
#include "platform/gl/DibTypes.h"
#include "platform/gl/GLWindow.h"
#include "platform/gl/OffscreenWindow.h"
#include "data/HardBoundary.h"
#include "scene/FormationTop.h"
#include "scene/GLPrimitives.h"
#include "scene/GLSurveys.h"
#include "scene/LithInterval.h"
#include "scene/StationColumns.h"
#include "scene/ViewModes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDatabase;
class CDirSurveyPointSet;
class CNumField;
class wxDC;
class wxPrintout;

class CExtOpenGl {
public:
    CExtOpenGl();
    virtual ~CExtOpenGl();
    CExtOpenGl(const CExtOpenGl&) = delete;
    CExtOpenGl& operator=(const CExtOpenGl&) = delete;

    // Printing shows nothing of the scene: the view calls this before the
    // framework prints its captions.
    virtual void OnPrint(wxDC* pDC, wxPrintout* pInfo, CGLWindow* pView);

    // --- displayed surveys ---
    // Each survey owns its record sets (CGL_Surveys): adding hands them
    // over, removing destroys them with the survey.
    CGL_Surveys* AddSurvey(std::unique_ptr<CDirSurveySet> pSurveySet,
                           std::unique_ptr<CDirSurveyPointSet> pPointSet);
    // A survey made before (the first survey waiting for the view).
    CGL_Surveys* AddSurvey(std::unique_ptr<CGL_Surveys> pSurvey);
    // An index outside the list changes nothing; later surveys move down.
    void RemoveSurvey(int nIndex);
    void RemoveAllSurveys();
    CGL_Surveys* FindSurvey(const std::string& strUWI, int* pIndex);
    // Throws std::invalid_argument for a negative index.
    CGL_Surveys* GetSurvey(int nIndex);
    COLORREF GetColorRef(bool bText) const;
    // What the scene read for the wells it showed, gone with them: the
    // lithology column, the formation tops, the zone profile and the hard
    // boundary; the depth datum back at its start value.
    void ClearWellData();
    // The depth datum of the wells on display: the primary well's deepest
    // station (the start datum when it has none below 0), deepened by every
    // added well's (CGL_Surveys::m_fDeepestTVD).
    void SetDepthDatum();

    // --- rendering contexts and frame composition ---
    bool SetWindow(CGLWindow* hWnd);
    bool SetWindowPixelFormat();
    void Redraw(int nViewType);
    // Redraw's measuring of the surveys after the first that no walk has
    // measured yet (added since the last frame), or not as they are placed
    // now (CGL_Surveys::m_placedIn).
    void MeasureAddedSurveys();
    // Redraw's first step: each shown survey's stations are opened again as
    // its drawer walks them, and its surface-location row read again once
    // the connection's re-check age has passed. Where another program
    // changed them, what depends on them is worked out again before
    // anything is drawn, as New Survey works it out: the survey's deepest
    // station and with it the depth datum, its start and end points (the
    // cameras' centre, the land grids' framing), the lithology's depths,
    // and for the primary well the zone profile. Rows that read the same
    // keep everything worked out from them.
    void FollowChangedRows();
    // PlaceLithology along the primary well's stations (points) in the
    // order the database holds them, as New Survey places it, whatever
    // order the set stands in; it is left in that order again.
    void PlaceLithologyAlongStoredStations(CDirSurveyPointSet& points);
    void Render(int nViewType);
    virtual void DrawScene();
    void SetupLighting();

    // --- projections and cameras ---
    // Every camera as at construction (the settings loading then takes the
    // rows and columns the settings file keeps).
    void SetDefaultCameras();
    float GetSpin(int nProjectionMode, int nColumn) const;
    void SetupProjection(float fWidth, float fHeight, bool bPerspective, int nProjectionMode);
    void RenderFlyView();
    int GetScreenQuadrant(POINT ptScreen);
    int GetMouseQuadrant();

    // --- mouse and keyboard navigation ---
    void OnKeyDown(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags);
    void OnKeyUp(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags);
    void OnLButtonDblClk(unsigned int nFlags, POINT point);
    void OnLButtonDown(unsigned int nFlags, POINT point);
    void OnRButtonDown(unsigned int nFlags, POINT point);
    void OnMouseMove(unsigned int nFlags, POINT point);
    bool OnMouseWheel(unsigned int nFlags, short zDelta, POINT pt);
    void ResetDisplay();
    // The frame an input handler asks for. A view that draws a burst of
    // input once, for the latest camera, takes these frames over by setting
    // m_fnInputFrame (called in place of the frame); without it they are
    // drawn at once.
    void RedrawForInput();
    std::function<void()> m_fnInputFrame;
    void MoveCameraHeight(float fStep);
    void MoveCameraOffset(float fStep);
    void RotateCamera(float dx, float dy);

    // --- screenshots ---
    void SaveScreen(CGLWindow* pView);
    bool CreateOffscreenContext(CGLWindow* pView);
    bool SetBitmapPixelFormat(CGLWindow* hDC, std::uint32_t dwFlags);
    void SetupScreenshotLighting();
    void DrawCaptions(CGLWindow* pView);
    void DrawSingleCaptions(CGLWindow* pView);
    void WriteScreenshot(CGLWindow* pView, bool bRestore);
    // A packed DIB (header, colour table, pixels) of an off-screen bitmap;
    // empty when it cannot be made.
    std::vector<unsigned char> BitmapToDib(COffscreenGLWindow* hBitmap, std::uint32_t dwCompression);

    // --- steering zones and segment depths ---
    virtual void LoadSegments();
    virtual void DrawSteeringZones();
    double VertSectionAtMd(double dMD);
    double MdToTvd(double dMD);
    double InterpolateDepth(double dMD);
    // While one lives, the depth lookups read each point set once and keep
    // its stations (the loaders of the segment profile and of the lithology
    // hold one around their lookups); the stations go when the last one ends.
    class CStationLookups {
    public:
        explicit CStationLookups(CExtOpenGl& gl) : m_gl(gl) { m_gl.m_keptStations.BeginScope(); }
        ~CStationLookups() { m_gl.m_keptStations.EndScope(); }
        CStationLookups(const CStationLookups&) = delete;
        CStationLookups& operator=(const CStationLookups&) = delete;

    private:
        CExtOpenGl& m_gl;
    };

    // --- well paths, prognosis wells and drawing primitives ---
    virtual void DrawWellPath(CDirSurveyPointSet* pPoints, bool bPrognosis);
    virtual void DrawWellPathNts(CDirSurveyPointSet* pPoints, bool bPrognosis);
    virtual void DrawWellPathLocal(CDirSurveyPointSet* pPoints, bool bPrognosis);
    virtual void DrawPrognosisNts();
    virtual void DrawPrognosisDls();
    virtual void DrawPrognosisLocal();
    void DrawLine(float x1, float y1, float z1, float x2, float y2, float z2,
                  float r, float g, float b, float fWidth);
    void DrawSphere(float x, float y, float z, float r, float g, float b, float fRadius,
                    int nSlices);
    void DrawSquare(float x, float y, float z, float fSize, float r, float g, float b,
                    float fWidth);
    void DrawLabel(const std::string& strText, float x, float y, float z, int nFont);
    // The scene height of a true vertical depth at the datum and vertical
    // scale in force: the one depth mapping every drawer uses.
    double DepthHeight(double dDepth) const;

    // --- floor grid, grid walls, wall labels and depth scale ---
    virtual void DrawFloorGrid();
    virtual void DrawGridWalls();
    virtual void DrawWallLabels();
    virtual void DrawDepthScale();

    // --- formation tops ---
    void LoadFormationTops();
    void ClearFormationTops();

    // --- lithology column and rock symbols ---
    // Reads the primary well's lithology rows and their rock symbols, makes
    // the symbols' textures, and places the column and the strip.
    void LoadLithology(CGLWindow* pView);
    // Places the rows LoadLithology read along the primary well's stations
    // as they are now: the column at the depth datum in force (it ends above
    // the first interval whose top lies below the datum), the strip, and the
    // list of the textures the column's symbols use. FollowChangedRows places
    // them again when the datum or the stations changed.
    void PlaceLithology();
    // The strip of PlaceLithology: each row read from its section distance
    // along the primary well's stations to its base's.
    void LoadLithologyStrip();
    std::string LookupSymbolFile(std::string& strRock);
    void LoadSymbolTexture(const std::string& strBitmap);
    // A texture of a symbol bitmap (0 without a current context).
    unsigned int MakeSymbolTexture(const std::string& strBitmap);
    bool BindSymbolTexture(int nIndex);
    virtual void DrawLithologyColumn();
    void DrawLithologyBox(float fDepth, float fThickness);
    void DrawLithologyStrip(double x, double z, double dLength);
    void ClearLithology();

    // --- NTS grid and survey placement ---
    void MetresPerDegree(double dLatDeg, double* pdLatMetres, double* pdLongMetres);
    void GetSeriesBounds(double* pdEast, double* pdWest, double* pdNorth, double* pdSouth);
    void ApplyAreaOffset(double* pdLat, double* pdLong);
    void ApplySheetOffset(double* pdLat, double* pdLong);
    void ApplyBlockOffset(double* pdLat, double* pdLong);
    void DrawBlockOutline(float x, float y, float z, float fHeight, float fWidthN,
                          float fWidthS, float r, float g, float b, float fLineWidth);
    virtual void DrawNtsGrid(float x, float z);
    // What DrawNtsGrid sets besides drawing: the current survey's start
    // point (its wellhead) from its NTS location.
    void SetNtsOrigin();
    virtual void SetupNtsGrid(CGL_Surveys* pSurvey);
    virtual void PlaceNtsSurvey(int nIndex);
    virtual bool CheckSurveySpacing(int nIndex);

    // --- DLS section grid ---
    virtual void DrawDlsScene();
    bool SetTownshipOffset(int nTownship);
    void DrawSectionRow(double x, double z, int nSection, int nTownship, int nRange,
                        double dRoad);
    void DrawSection(float x, float z, const std::string& strNumber);
    void DrawSectionSquare(float x, float y, float z, float fDepth, float fWidth, float r,
                           float g, float b, float fLineWidth);
    void DrawRangeLabel(CNumField number, float x, float z);
    void DrawTownshipLabel(CNumField number, float x, float z);

    // --- hard boundary ---
    void DrawHardBoundary(double dDevN, double dDevE);
    // Whether a boundary is given: a north-south or an east-west line.
    bool HasHardBoundary() const;
    // No boundary: every value at -1, "not given".
    void ClearHardBoundary();

    // ------------------------------------------------------------------
    // Shared state, in declaration order.
    // The primary well's hard boundary (none given at first).
    CHardBoundary m_hardBoundary;
    double m_dblVscale = 1.0;
    float m_fZonePairs[1000][2] = {};
    int m_nZonePairs = 0;
    // The vertical scale the profile's offsets were stretched by when it was
    // built: the ribbons follow the scale in force even when an added
    // well's settings changed it since.
    double m_dblZoneScale = 1.0;
    double m_dblZoneOpacity = 0.0;
    int m_bShowZones = 0;
    int m_nColEast = 1;
    int m_nColWest = 1;
    int m_nRowNorth = 1;
    int m_nRowSouth = 1;
    int m_bGridNumbers = 0;
    std::vector<std::unique_ptr<LithInterval>> m_arrLithStrip;
    int m_bShiftDown = 0;
    CDatabase* m_pDatabase = nullptr;
    std::vector<std::unique_ptr<FormationTop>> m_arrFormationTops;
    std::vector<std::unique_ptr<CGL_Surveys>> m_arrSurveys;
    int m_bFirstSurvey = 0;
    int m_nCurrentSurvey = 0;
    float m_fMinZ = 0.0f;
    float m_fMaxZ = 0.0f;
    float m_fMinX = 0.0f;
    float m_fMaxX = 0.0f;
    int m_bMetric = 1;
    double m_dblBlockWidthN = 0.0;
    double m_dblBlockWidthS = 0.0;
    double m_dblBlockHeight = 0.0;
    double m_dblGridExtend[4] = {0.0, 0.0, 0.0, 0.0};
    int m_nTownshipOffset = 0;
    int m_bLocalMode = 1;
    double m_Nx = 0.0, m_Ny = 0.0, m_Sx = 0.0, m_Sy = 0.0;
    double m_Ex = 0.0, m_Ey = 0.0, m_Wx = 0.0, m_Wy = 0.0;
    int m_bExtentsPass = 0;
    std::string m_strNorthLabel;
    std::string m_strSouthLabel;
    std::string m_strEastLabel;
    std::string m_strWestLabel;
    int m_bShowTextMarkers = 1;
    float m_flLithEW = 0.0f;
    float m_flLithNS = 0.0f;
    int m_bNorthWall = 0;
    int m_bSouthWall = 0;
    int m_bEastWall = 0;
    int m_bWestWall = 0;
    int m_bWallCorners = 0;
    float m_fBGColor[3] = {0.0f, 0.0f, 0.0f};
    int m_nColumnSize = 0;
    float m_fTextColor[3] = {0.0f, 0.0f, 0.0f};
    int m_bDlsMode = 0;
    int m_bQuarterSection = 1;
    std::map<std::string, std::string> m_mapSymbolFiles;
    std::string m_strAppDir;   // program folder, with a trailing "/"
    std::vector<std::unique_ptr<LithInterval>> m_arrLithColumn;
    std::vector<std::unique_ptr<SymbolTexture>> m_arrSymbolTextures;
    std::vector<unsigned int> m_arrTextureNames;   // OpenGL texture names
    // The lithology rows the column and the strip are placed from.
    LithologyRead m_lithologyRead;
    int m_bScreenshot = 0;
    int m_nViewType = 0;         // ViewType being drawn (0: none yet)
    int m_nProjectionMode = 0;   // ProjectionMode of the viewport being drawn
    // Off-screen state of a screenshot: the bitmap (an OSMesa buffer that
    // is its own drawable), its context, and what was current before.
    BITMAPINFO m_bmiOffscreen{};
    void* m_pOffscreenBits = nullptr;
    std::unique_ptr<COffscreenGLWindow> m_hOffscreenBitmap;
    CGLWindow* m_hSavedDC = nullptr;
    COffscreenGLWindow* m_hMemDC = nullptr;
    void* m_hOldBitmap = nullptr;
    CGLRenderContext* m_hSavedRC = nullptr;
    std::unique_ptr<CGLRenderContext> m_hOffscreenRC;
    POINT m_ptMouse;
    float m_spins[5][7];
    float m_fSectionSize = 1609.344f;
    float m_fLsdSize = 402.0f;
    int m_nLineSizeMinor = 1;
    int m_nLineSizeMajor = 3;
    int m_bShowWireFrame = 1;
    // The slices (and stacks) of a station's sphere.
    static constexpr int kStationSphereSlices = 16;
    // The depth datum before any well is shown.
    static constexpr float kStartDatum = 500.0f;
    float m_fMaxTVD = kStartDatum;
    RECT m_rcSquare;
    CGLWindow* m_pView = nullptr;   // the view window; nothing renders while null
    float m_flOpacity = 0.0f;
    std::unique_ptr<CGLRenderContext> m_hRC;   // the window's rendering context
    CGLWindow* m_hDC = nullptr;                // the drawable it was made on
    CGLWindow* m_hWnd = nullptr;               // the view window
    // The drawing primitives' quadric, sphere lists, line width and batch.
    CGLPrimitives m_primitives;
    // While Redraw draws: FollowChangedRows opened each shown survey's
    // stations as its drawer walks them, and the drawers walk those rows
    // for the whole frame (a frame draws one reading of the database).
    bool m_bFrameRowsOpen = false;

private:
    void GetSceneCentre(int nFirst, float* pcx, float* pcz) const;
    // A frame starts from one drawing state, whatever the frame before it,
    // its view or its well left behind: the state a frame of this scene
    // leaves, so the next frame draws the same pixels. Lit when the zones
    // are shown, the light given under the camera of nLightProjection (the
    // user-defined or the fly camera), as the zones give it; unlit
    // otherwise. A screenshot's frame starts the same way in its own
    // context, so that it saves the picture the window shows.
    void SetFrameStartState(int nLightProjection);
    // The model-view turned as the perspective camera of nProjectionMode
    // turns the scene (the eye's look and the camera's pitch and yaw),
    // with the eye at height dEyeHeight.
    void TurnAsCamera(int nProjectionMode, double dEyeHeight);

    // The stations the depth lookups read, while a CStationLookups lives.
    CKeptStationColumns m_keptStations;
};
