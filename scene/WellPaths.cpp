// Well paths, prognosis wells and the drawing primitives.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/PrognosisSurvey.h"
#include "platform/gl/GlutFonts.h"
#include "platform/odbc/DBException.h"
#include "scene/PathGeometry.h"
#include "scene/SceneUnits.h"
#include "scene/StationPlacement.h"

#include <GL/gl.h>
#include <strings.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double kPi = 3.1415926535;
constexpr int kFontSmall = 4;    // Times Roman 10: depth texts, "Target Azimuth"
constexpr int kFontLabel = 7;    // Helvetica 12: formation tops

// The GLUT fonts draw bytes of the Latin-1 range; database texts are UTF-8.
// Two-byte sequences up to U+00FF become their byte, other code points "?";
// bytes that are not UTF-8 (a bare 0xB0 degree sign) pass unchanged.
std::string LabelBytes(const std::string& strText)
{
    std::string out;
    out.reserve(strText.size());
    const auto* p = reinterpret_cast<const unsigned char*>(strText.data());
    const size_t n = strText.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t len = 0;
        unsigned cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        }
        bool bValid = len > 0 && i + len <= n;
        for (size_t k = 1; bValid && k < len; ++k) {
            if ((p[i + k] & 0xC0u) != 0x80u)
                bValid = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        if (!bValid) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
        i += len;
    }
    return out;
}

void DrawColouredText(const std::string& strText, float x, float y, float z, float r, float g,
                      float b, int nFont)
{
    // An empty label (a compass label cleared in the settings) draws nothing.
    if (strText.empty())
        return;
    // The raster colour is latched by glRasterPos, so the colour goes first.
    glColor3f(r, g, b);
    glRasterPos3f(x, y, z);
    GLDrawBitmapText(LabelBytes(strText).c_str(), nFont);
}

// The plan view, and the plan quadrant of the multi view; the fly view too
// where a mode asks for it.
bool IsPlanViewport(const CExtOpenGl& gl, bool bWithFly)
{
    return gl.m_nViewType == 1 || (gl.m_nViewType == 5 && gl.m_nProjectionMode == 16) ||
           (bWithFly && gl.m_nViewType == 6);
}

// Views 1 and 2, the plan and user-defined quadrants of the multi view, and
// the fly view where a mode asks for it.
bool IsOverheadViewport(const CExtOpenGl& gl, bool bWithFly)
{
    return gl.m_nViewType == 1 || gl.m_nViewType == 2 || (bWithFly && gl.m_nViewType == 6) ||
           (gl.m_nViewType == 5 &&
            (gl.m_nProjectionMode == 16 || gl.m_nProjectionMode == 18));
}

bool CurrentSurveyReady(const CExtOpenGl& gl, const CDirSurveyPointSet* pPoints)
{
    if (!pPoints || !pPoints->IsOpen())
        return false;
    const int n = static_cast<int>(gl.m_arrSurveys.size());
    if (gl.m_nCurrentSurvey < 0 || gl.m_nCurrentSurvey >= n)
        return false;
    return gl.m_arrSurveys[gl.m_nCurrentSurvey] && gl.m_arrSurveys[0];
}

// The line width and colour the last drawing call of a walk leaves in force.
struct LeftState {
    float fWidth = 0.0f;   // 0: no line drawn
    float rgb[3] = {0.0f, 0.0f, 0.0f};

    void Line(float fLineWidth, const float* pColour)
    {
        // A width of 0 or less keeps the one in force.
        if (fLineWidth > 0.0f)
            fWidth = fLineWidth;
        rgb[0] = pColour[0];
        rgb[1] = pColour[1];
        rgb[2] = pColour[2];
    }
    void Apply(CGLPrimitives& primitives) const
    {
        if (fWidth <= 0.0f)
            return;
        primitives.SetWidth(fWidth);
        glColor3f(rgb[0], rgb[1], rgb[2]);
    }
};

// One walk over the stations of a point set, shared by the three drawers.
void WalkPath(CExtOpenGl& gl, CDirSurveyPointSet* pPoints, bool bPrognosis, PathMode mode)
{
    CGL_Surveys* pSurvey = gl.m_arrSurveys[gl.m_nCurrentSurvey].get();
    const StationFrame frame = StationFrameOf(gl, gl.m_nCurrentSurvey, mode);

    float colour[3] = {static_cast<float>(pSurvey->m_dblColor[0]),
                       static_cast<float>(pSurvey->m_dblColor[1]),
                       static_cast<float>(pSurvey->m_dblColor[2])};
    double dSize = pSurvey->m_flPointSize;
    if (bPrognosis) {
        colour[0] = colour[1] = colour[2] = 0.0f;
        dSize /= 2.0;
    }

    const bool bStoreOrigin =
        !bPrognosis && (mode == PathMode::Dls || (mode == PathMode::Local && gl.m_bFirstSurvey));
    const bool bDepthTexts = gl.m_bShowTextMarkers && !bPrognosis && !gl.m_bExtentsPass &&
                             IsPlanViewport(gl, mode != PathMode::Nts);
    const bool bTops = pSurvey->m_bTops && !bPrognosis && pSurvey->m_pSurveySet;
    const double a = pSurvey->m_dblVertSectionPlane * kPi / 180.0;
    // The offset of the tops' labels from their station, the same at every
    // station.
    const double dTopOffsetX = std::cos(a) * pSurvey->m_dblLogTopEW;
    const double dTopOffsetZ = std::sin(a) * pSurvey->m_dblLogTopNS;

    // The stations, placed; read once while the set reads the same rows.
    CPathGeometry& path = pSurvey->m_paths[bPrognosis ? 1 : 0];
    bool bAtStart = true;
    if (mode == PathMode::Nts && !(pPoints->IsBOF() && pPoints->IsEOF())) {
        try {
            pPoints->MoveFirst();
        } catch (const CDBException&) {
            bAtStart = false;
        }
    }
    // A set that cannot go to its start gives no station.
    if (bAtStart)
        path.Update(*pPoints, mode, frame, gl.m_bShowTextMarkers && !bPrognosis);
    else
        path.Clear();
    const std::vector<PathPoint>& points = path.m_points;
    const bool bNormalEnd = path.m_bNormalEnd;
    const bool bAnyRow = !points.empty();

    double dFirstX = -1.0, dFirstZ = -1.0;
    PathPoint prev;

    // The tops of this well, matched once rather than at every station.
    std::vector<const FormationTop*> wellTops;
    if (bTops) {
        const std::string& strUWI = pSurvey->m_pSurveySet->m_strUWI;
        for (const auto& pTop : gl.m_arrFormationTops)
            if (pTop && strcasecmp(pTop->m_strUWI.c_str(), strUWI.c_str()) == 0)
                wellTops.push_back(pTop.get());
    }

    // In lines mode the path's segments (one colour, one width) go to OpenGL
    // in batches, each a run of the path's segments; a batch is drawn before
    // anything else the walk draws, so the order is that of one line per
    // segment.
    const float fPathWidth = mode == PathMode::Local ? 15.0f : static_cast<float>(dSize);
    std::size_t nBatchStart = 0;   // the batch's first station
    std::size_t nBatchEnd = 0;     // one past its last

    // A depth text whose leader line lies wholly beside the viewport gives
    // no pixel and is left out, and the path's batch goes on past it: most
    // depth texts of a zoomed view cost nothing then. (A path width of 0 or
    // less draws with whatever width is in force: then nothing is left out.)
    const bool bDraws = !gl.m_bExtentsPass;
    const bool bLeaveOutTexts = fPathWidth > 0.0f;
    // Later drawers inherit the line width and colour of the walk's last
    // drawing call, so the walk ends with those of the last call it would
    // have made had nothing been left out.
    LeftState left;
    // Segments since the last call that ends a batch, left out or not.
    size_t nBatchSegments = 0;
    auto drawPathSegments = [&]() {
        if (nBatchEnd > nBatchStart)
            gl.m_primitives.Lines(path.m_segments.data() + 6 * nBatchStart,
                                  6 * (nBatchEnd - nBatchStart), colour[0], colour[1], colour[2],
                                  fPathWidth);
        nBatchStart = nBatchEnd;
    };
    // Where a batch ends: what is drawn next must not be drawn under it.
    // Where what comes next is left out, the batch goes on.
    auto endBatch = [&](bool bDrawNow) {
        if (nBatchSegments > 0)
            left.Line(fPathWidth, colour);
        nBatchSegments = 0;
        if (bDrawNow)
            drawPathSegments();
    };
    static constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};
    static constexpr float kTopGreen[3] = {0.0f, 0.9f, 0.0f};

    {
        // Of a long path often only a few stations are in the viewport.
        CGLPrimitives::CCullScope cull(gl.m_primitives);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PathPoint& cur = points[i];
            const double md = cur.md;

            if (dFirstX == -1.0 && dFirstZ == -1.0) {
                dFirstX = cur.x;
                dFirstZ = cur.z;
                prev = cur;
                if (bStoreOrigin) {
                    pSurvey->m_dblOriginX = cur.x;
                    pSurvey->m_dblOriginZ = cur.z;
                }
            }

            if (bDraws) {
                const auto fx = static_cast<float>(cur.x), fy = static_cast<float>(cur.y),
                           fz = static_cast<float>(cur.z);
                if (pSurvey->m_nPointDisplay == 1) {
                    // From where the station's segment starts: the station
                    // before it, or itself after a gap in the path.
                    const float* from = path.m_segments.data() + 6 * i;
                    gl.DrawLine(from[0], from[1], from[2], fx, fy, fz, colour[0], colour[1],
                                colour[2], 1.0f);
                    gl.DrawSphere(fx, fy, fz, colour[0], colour[1], colour[2],
                                  static_cast<float>(dSize), 16);
                    left.Line(1.0f, colour);
                    nBatchStart = nBatchEnd = i + 1;
                } else {
                    ++nBatchSegments;
                    nBatchEnd = i + 1;
                }
            } else {
                nBatchStart = nBatchEnd = i + 1;
            }

            // A depth text on every tenth station (the NTS mode counts one
            // station later).
            if (bDepthTexts && CPathGeometry::HasDepthText(i, mode)) {
                // The text and its leader line; both are beside the
                // viewport when the line is.
                const double dTextX = cur.x + 30.0, dTextZ = cur.z + 30.0;
                const auto tx = static_cast<float>(dTextX);
                const auto tz = static_cast<float>(dTextZ);
                const float leader[6] = {tx, static_cast<float>(cur.y), tz,
                                         static_cast<float>(cur.x), static_cast<float>(cur.y),
                                         static_cast<float>(cur.z)};
                if (bLeaveOutTexts && gl.m_primitives.LeftOut(leader, 2, 2.0f)) {
                    endBatch(false);
                } else {
                    const std::size_t nText = i / 10;
                    const std::string& strText = nText < path.m_depthTexts.size()
                                                     ? path.m_depthTexts[nText]
                                                     : std::string();
                    endBatch(true);
                    DrawColouredText(strText, tx, static_cast<float>(cur.y), tz, 0.0f, 0.0f,
                                     0.0f, kFontSmall);
                    gl.DrawLine(tx, static_cast<float>(cur.y), tz, static_cast<float>(cur.x),
                                static_cast<float>(cur.y), static_cast<float>(cur.z), 0.0f, 0.0f,
                                0.0f, 2.0f);
                }
                left.Line(2.0f, kBlack);
            }

            if (bTops) {
                const double xo = cur.x + dTopOffsetX;
                const double zo = cur.z + dTopOffsetZ;
                for (const FormationTop* pTop : wellTops) {
                    const double dTopMD = pTop->m_fMD;
                    if (dTopMD < prev.md || dTopMD > md)
                        continue;
                    // At its own depth, mapped as the stations are.
                    const double yt = SceneHeight(frame.dDatum, pTop->m_fTVD, frame.dScale);
                    endBatch(true);
                    gl.DrawLabel(pTop->m_strLabel, static_cast<float>(xo), static_cast<float>(yt),
                                 static_cast<float>(zo), kFontLabel);
                    const float fTopWidth = mode == PathMode::Nts ? 0.5f : 1.0f;
                    gl.DrawLine(static_cast<float>(xo), static_cast<float>(yt),
                                static_cast<float>(zo), static_cast<float>(cur.x),
                                static_cast<float>(yt), static_cast<float>(cur.z), kTopGreen[0],
                                kTopGreen[1], kTopGreen[2], fTopWidth);
                    left.Line(fTopWidth, kTopGreen);
                }
            }

            prev = cur;
        }
        endBatch(true);
    }
    left.Apply(gl.m_primitives);
    const double dLastN = path.m_dLastN, dLastE = path.m_dLastE, dLastVS = path.m_dLastVS;

    if (mode == PathMode::Dls && bNormalEnd && bAnyRow) {
        try {
            pPoints->MoveFirst();
        } catch (const CDBException&) {
        }
    }

    if (bPrognosis)
        return;

    pSurvey->m_bExtentsDone = 1;
    pSurvey->m_dblStationX = prev.x;
    pSurvey->m_dblStationZ = prev.z;
    glDisable(GL_TEXTURE_2D);
    if (mode == PathMode::Dls)
        gl.DrawHardBoundary(dLastN, dLastE);
    else if (mode == PathMode::Nts || pSurvey->m_bShowAzimuth)
        gl.DrawHardBoundary(0.0, 0.0);
    if (gl.m_bExtentsPass)
        return;

    const float fr = colour[0], fg = colour[1], fb = colour[2];
    if (mode == PathMode::Nts) {
        if (!pSurvey->m_bShowAzimuth || !IsOverheadViewport(gl, false))
            return;
        // From the wellhead, as the stations are placed.
        const double x0 = frame.x0, z0 = frame.z0;
        const double L = dLastVS;
        gl.DrawLine(static_cast<float>(x0), 50.0f, static_cast<float>(z0),
                    static_cast<float>(x0 + std::sin(a) * L), 50.0f,
                    static_cast<float>(z0 - std::cos(a) * L), 1.0f, 0.0f, 0.0f, 3.0f);
        DrawColouredText("Target Azimuth", static_cast<float>(x0 + std::sin(a) * L / 2.0), 50.0f,
                         static_cast<float>(z0 - std::cos(a) * L / 2.0), fr, fg, fb, kFontSmall);
        return;
    }

    if (!IsOverheadViewport(gl, true))
        return;
    if (pSurvey->m_bShowAzimuth) {
        const double x0 = dFirstX, z0 = dFirstZ;
        // Half the path colour for the line itself.
        gl.DrawLine(static_cast<float>(x0), 50.0f, static_cast<float>(z0),
                    static_cast<float>(x0 + std::sin(a) * 1000.0), 50.0f,
                    static_cast<float>(z0 - std::cos(a) * 1000.0), fr - fr / 100.0f * 50.0f,
                    fg - fg / 100.0f * 50.0f, fb - fb / 100.0f * 50.0f, 3.0f);
        DrawColouredText("Target Azimuth", static_cast<float>(x0 + std::sin(a) * 500.0), 50.0f,
                         static_cast<float>(z0 - std::cos(a) * 500.0), fr, fg, fb, kFontSmall);
    }
    if (mode == PathMode::Dls) {
        glDisable(GL_TEXTURE_2D);
        gl.DrawHardBoundary(dLastN, dLastE);
        gl.DrawGridWalls();
    }
}

void DrawWellPathDls(CExtOpenGl& gl, CDirSurveyPointSet* pPoints, bool bPrognosis)
{
    const CGL_Surveys* pSurvey = gl.m_arrSurveys[gl.m_nCurrentSurvey].get();
    gl.m_fSectionSize = 1609.344f;
    gl.m_fLsdSize = 402.336f;
    gl.m_nCurMeridian = pSurvey->m_nMeridian;
    gl.m_nCurRange = pSurvey->m_nRange;
    gl.m_nCurTownship = pSurvey->m_nTwn;
    gl.m_nCurSection = pSurvey->m_nSec;
    // The DLS and local drawers walk the stations in order of measured depth.
    if (!pPoints->ReopenByDepth())
        return;
    WalkPath(gl, pPoints, bPrognosis, PathMode::Dls);
}

// The prognosis survey of a well: the first survey marked 'y' and its
// stations, on the connection of the point set that gave the UWI.
enum class PrognosisDrawer { Nts, Dls, Local };

void DrawPrognosis(CExtOpenGl& gl, bool bShow, const CDirSurveyPointSet* pUWISource,
                   PrognosisDrawer drawer)
{
    if (!bShow || !pUWISource)
        return;
    const std::string& strUWI = pUWISource->m_strUWI;
    CDirSurveyPointSet points;
    points.m_pDatabase = pUWISource->m_pDatabase;
    try {
        const std::optional<std::string> id = FindPrognosisSurvey(pUWISource->m_pDatabase, strUWI);
        if (id) {
            // The NTS drawer walks the stations in the order they come, so
            // they are asked for by depth; the others re-open them by depth.
            if (OpenSurveyStations(points, strUWI, *id, drawer == PrognosisDrawer::Nts)) {
                const bool bRows = !(points.IsBOF() && points.IsEOF());
                switch (drawer) {
                case PrognosisDrawer::Nts:
                    gl.DrawWellPathNts(&points, true);
                    break;
                case PrognosisDrawer::Dls:
                    if (bRows)
                        gl.DrawWellPath(&points, true);
                    break;
                case PrognosisDrawer::Local:
                    if (bRows)
                        gl.DrawWellPathLocal(&points, true);
                    break;
                }
            }
        }
    } catch (const CDBException&) {
        // Nothing of the prognosis well is shown.
    }
    try {
        if (points.IsOpen())
            points.Close();
    } catch (const CDBException&) {
    }
}

} // namespace

void CExtOpenGl::DrawWellPath(CDirSurveyPointSet* pPoints, bool bPrognosis)
{
    if (!CurrentSurveyReady(*this, pPoints))
        return;
    SetTownshipOffset(m_arrSurveys[m_nCurrentSurvey]->m_nTwn);
    if (m_bLocalMode)
        DrawWellPathLocal(pPoints, bPrognosis);
    else if (m_bDlsMode)
        DrawWellPathDls(*this, pPoints, bPrognosis);
    else
        DrawWellPathNts(pPoints, bPrognosis);
}

void CExtOpenGl::DrawWellPathNts(CDirSurveyPointSet* pPoints, bool bPrognosis)
{
    if (!CurrentSurveyReady(*this, pPoints))
        return;
    WalkPath(*this, pPoints, bPrognosis, PathMode::Nts);
}

void CExtOpenGl::DrawWellPathLocal(CDirSurveyPointSet* pPoints, bool bPrognosis)
{
    // A set that was never opened (no well chosen yet) has no filter to
    // re-open with: it would read every station of the database.
    if (!CurrentSurveyReady(*this, pPoints))
        return;
    // The DLS and local drawers walk the stations in order of measured depth.
    if (!pPoints->ReopenByDepth())
        return;
    WalkPath(*this, pPoints, bPrognosis, PathMode::Local);
}

void CExtOpenGl::DrawPrognosisNts()
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    const CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    if (!pSurvey)
        return;
    DrawPrognosis(*this, pSurvey->m_bShowPrognosis, pSurvey->m_pPointSet, PrognosisDrawer::Nts);
}

void CExtOpenGl::DrawPrognosisDls()
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    const CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    const CGL_Surveys* pFirst = m_arrSurveys[0].get();
    if (!pSurvey || !pFirst)
        return;
    DrawPrognosis(*this, pSurvey->m_bShowPrognosis, pFirst->m_pPointSet, PrognosisDrawer::Dls);
}

void CExtOpenGl::DrawPrognosisLocal()
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    const CGL_Surveys* pFirst = m_arrSurveys[0].get();
    DrawPrognosis(*this, pFirst->m_bShowPrognosis, pFirst->m_pPointSet, PrognosisDrawer::Local);
}

void CExtOpenGl::DrawLine(float x1, float y1, float z1, float x2, float y2, float z2, float r,
                          float g, float b, float fWidth)
{
    m_primitives.Line(x1, y1, z1, x2, y2, z2, r, g, b, fWidth);
}

void CExtOpenGl::DrawSphere(float x, float y, float z, float r, float g, float b, float fRadius,
                            int nSlices)
{
    m_primitives.Sphere(x, y, z, r, g, b, fRadius, nSlices, m_bShowWireFrame != 0);
}

void CExtOpenGl::DrawSquare(float x, float y, float z, float fSize, float r, float g, float b,
                            float fWidth)
{
    DrawLine(x, y, z, x + fSize, y, z, r, g, b, fWidth);
    if (z < m_fMinZ)
        m_fMinZ = z;
    DrawLine(x + fSize, y, z, x + fSize, y, z + fSize, r, g, b, fWidth);
    if (x + fSize > m_fMaxX)
        m_fMaxX = x + fSize;
    DrawLine(x + fSize, y, z + fSize, x, y, z + fSize, r, g, b, fWidth);
    if (z + fSize > m_fMaxZ)
        m_fMaxZ = z + fSize;
    DrawLine(x, y, z + fSize, x, y, z, r, g, b, fWidth);
    if (x < m_fMinX)
        m_fMinX = x;
}

void CExtOpenGl::DrawLabel(const std::string& strText, float x, float y, float z, int nFont)
{
    DrawColouredText(strText, x, y, z, m_fTextColor[0], m_fTextColor[1], m_fTextColor[2], nFont);
}
