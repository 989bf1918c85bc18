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

// How one walk draws: what the survey's settings, the mode and the
// viewport ask for.
struct WalkStyle {
    PathMode mode = PathMode::Local;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    // Spheres at the stations, joined by lines 1 pixel wide; else the
    // path's lines alone.
    bool bSpheres = false;
    double dSize = 0.0;        // a station's sphere
    bool bWireFrame = false;   // the spheres' style
    float fPathWidth = 0.0f;   // the path's lines
    bool bDraws = false;       // not the extents pass
    // Whether the walk stores the survey's start point.
    bool bStoreOrigin = false;
    bool bDepthTexts = false;
    bool bTops = false;
    double dAzimuth = 0.0;   // the vertical-section plane, in radians
};

WalkStyle StyleOf(const CExtOpenGl& gl, const CGL_Surveys& survey, bool bPrognosis, PathMode mode)
{
    WalkStyle style;
    style.mode = mode;
    for (int k = 0; k < 3; ++k)
        style.colour[k] = bPrognosis ? 0.0f : static_cast<float>(survey.m_dblColor[k]);
    style.bSpheres = survey.m_nPointDisplay == 1;
    style.dSize = bPrognosis ? survey.m_flPointSize / 2.0 : survey.m_flPointSize;
    style.bWireFrame = gl.m_bShowWireFrame != 0;
    style.fPathWidth = style.bSpheres            ? 1.0f
                       : mode == PathMode::Local ? 15.0f
                                                 : static_cast<float>(style.dSize);
    style.bDraws = !gl.m_bExtentsPass;
    style.bStoreOrigin =
        !bPrognosis && (mode == PathMode::Dls || (mode == PathMode::Local && gl.m_bFirstSurvey));
    style.bDepthTexts = gl.m_bShowTextMarkers && !bPrognosis && !gl.m_bExtentsPass &&
                        IsPlanViewport(gl.m_nViewType, gl.m_nProjectionMode, mode != PathMode::Nts);
    style.bTops = survey.m_bTops && !bPrognosis && survey.m_pSurveySet;
    style.dAzimuth = survey.m_dblVertSectionPlane * kPi / 180.0;
    return style;
}

// The path's segments (one colour, one width) go to OpenGL in batches, each
// a run of the path's stations; in spheres mode the run's spheres follow its
// segments. A batch is drawn before anything else the walk draws, so the
// order is that of one line (and sphere) per station but where two of the
// path's own primitives meet, where the depth test keeps whichever is
// nearer.
//
// Later drawers inherit the line width and colour of the walk's last
// drawing call, so the walk ends with those of the last call it would have
// made had nothing been left out: every drawing call of the walk is told
// to the batch (Drew), and LeaveLineState sets what the last one set.
class CPathBatch {
public:
    CPathBatch(CGLPrimitives& primitives, const CPathGeometry& path, const WalkStyle& style)
        : m_primitives(primitives), m_path(path), m_style(style)
    {
    }

    // The stations nFirst up to nEnd (one past the last) join the batch.
    void Add(std::size_t nFirst, std::size_t nEnd)
    {
        if (nEnd <= nFirst)
            return;
        m_nSegments += nEnd - nFirst;
        m_nEnd = nEnd;
    }
    // Where a batch ends: what is drawn next must not be drawn under it
    // (bDrawNow). Where what comes next is left out, the batch goes on.
    void End(bool bDrawNow)
    {
        if (m_nSegments > 0)
            m_left.Line(m_style.fPathWidth, m_style.colour);
        m_nSegments = 0;
        if (bDrawNow)
            Draw();
    }
    // A drawing call of the walk set this width (0 or less: the one in
    // force stays) and colour, or would have had it not been left out.
    void Drew(float fLineWidth, const float* pColour) { m_left.Line(fLineWidth, pColour); }
    // After the last batch: the width and colour of the walk's last call.
    void LeaveLineState() const { m_left.Apply(m_primitives); }

private:
    void Draw()
    {
        if (m_nEnd > m_nStart) {
            const float* c = m_style.colour;
            std::size_t nFrom = m_nStart;
            if (m_style.bSpheres && nFrom == 0 && m_nEnd > 1) {
                // Each line after the first takes, where lit, the normal
                // the sphere before it leaves.
                m_primitives.Lines(m_path.Segments(0), 6, c[0], c[1], c[2], m_style.fPathWidth);
                m_primitives.SetSphereNormal(SphereRadius(), kSphereSlices, m_style.bWireFrame);
                nFrom = 1;
            }
            m_primitives.Lines(m_path.Segments(nFrom), 6 * (m_nEnd - nFrom), c[0], c[1], c[2],
                               m_style.fPathWidth);
            if (m_style.bSpheres)
                m_primitives.Spheres(m_path.Segments(m_nStart) + 3, 6, m_nEnd - m_nStart, c[0],
                                     c[1], c[2], SphereRadius(), kSphereSlices,
                                     m_style.bWireFrame);
        }
        m_nStart = m_nEnd;
    }
    float SphereRadius() const { return static_cast<float>(m_style.dSize); }

    static constexpr int kSphereSlices = CExtOpenGl::kStationSphereSlices;

    CGLPrimitives& m_primitives;
    const CPathGeometry& m_path;
    const WalkStyle& m_style;
    std::size_t m_nStart = 0;      // the batch's first station
    std::size_t m_nEnd = 0;        // one past its last
    std::size_t m_nSegments = 0;   // segments since the last End, left out or not
    LeftState m_left;
};

// The stations of the set, placed, into the kept path: read once while the
// set reads the same rows. A set that cannot go to its start gives no
// station.
void ReadPath(CPathGeometry& path, CDirSurveyPointSet& points, const StationFrame& frame,
              const WalkStyle& style, bool bTexts)
{
    bool bAtStart = true;
    if (style.mode == PathMode::Nts && !(points.IsBOF() && points.IsEOF())) {
        try {
            points.MoveFirst();
        } catch (const CDBException&) {
            bAtStart = false;
        }
    }
    if (bAtStart)
        path.Update(points, style.mode, frame, bTexts);
    else
        path.Clear();
}

// The formation tops of the survey's well, matched once rather than at
// every station.
std::vector<const FormationTop*> TopsOfWell(const CExtOpenGl& gl, const CGL_Surveys& survey)
{
    std::vector<const FormationTop*> tops;
    const std::string& strUWI = survey.m_pSurveySet->m_strUWI;
    for (const auto& pTop : gl.m_arrFormationTops)
        if (pTop && strcasecmp(pTop->m_strUWI.c_str(), strUWI.c_str()) == 0)
            tops.push_back(pTop.get());
    return tops;
}

// The line "Target Azimuth" names: dLength along the vertical-section plane
// from (x0, z0), at height 50, 3 wide, its name halfway.
void DrawTargetAzimuth(CExtOpenGl& gl, double x0, double z0, double a, double dLength,
                       const float* pLine, const float* pText)
{
    gl.DrawLine(static_cast<float>(x0), 50.0f, static_cast<float>(z0),
                static_cast<float>(x0 + std::sin(a) * dLength), 50.0f,
                static_cast<float>(z0 - std::cos(a) * dLength), pLine[0], pLine[1], pLine[2],
                3.0f);
    DrawColouredText("Target Azimuth", static_cast<float>(x0 + std::sin(a) * dLength / 2.0), 50.0f,
                     static_cast<float>(z0 - std::cos(a) * dLength / 2.0), pText[0], pText[1],
                     pText[2], kFontSmall);
}

constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};
constexpr float kTopGreen[3] = {0.0f, 0.9f, 0.0f};

// One walk over the stations of a point set, shared by the three drawers:
// the path, its depth texts and tops station by station; then, for a
// well's own path, what ends it (the hard boundary, the target azimuth and
// the walls).
class CPathWalk {
public:
    CPathWalk(CExtOpenGl& gl, CGL_Surveys& survey, const CPathGeometry& path,
              const StationFrame& frame, const WalkStyle& style)
        : m_gl(gl), m_survey(survey), m_path(path), m_frame(frame), m_style(style),
          m_batch(gl.m_primitives, path, m_style)
    {
    }

    void DrawStations();
    void DrawPathEnd();

private:
    // The first station from nStation on that draws more than its part of
    // the path (a depth text, a formation top), or the station count.
    std::size_t NextStationWithMore(std::size_t nStation) const;
    bool HasTops(std::size_t nStation) const;
    // The station before nStation, as the tops see it: up to the path's
    // first station, the station itself.
    const PathPoint& Before(std::size_t nStation) const
    {
        const std::vector<PathPoint>& points = m_path.Points();
        return nStation <= m_nFirst ? points[nStation] : points[nStation - 1];
    }
    void DrawDepthText(std::size_t i);
    void DrawDepthTexts();
    void DrawTops(const PathPoint& prev, const PathPoint& cur);
    void DrawAzimuth();

    CExtOpenGl& m_gl;
    CGL_Surveys& m_survey;
    const CPathGeometry& m_path;
    const StationFrame& m_frame;
    const WalkStyle& m_style;
    CPathBatch m_batch;
    // The depth texts in view, drawn after the path: their stations, and
    // their leader lines (six floats each, from the text to the station).
    std::vector<std::size_t> m_textStations;
    std::vector<float> m_leaders;
    std::vector<const FormationTop*> m_tops;
    double m_dTopsFrom = 0.0, m_dTopsTo = 0.0;   // the least and the greatest top depth
    // The first station not at (-1, -1), where the path starts.
    std::size_t m_nFirst = 0;
    // The first and the last station walked; (-1, -1) before the first.
    PathPoint m_first;
    PathPoint m_last;
};

void CPathWalk::DrawStations()
{
    if (m_style.bTops) {
        m_tops = TopsOfWell(m_gl, m_survey);
        for (std::size_t k = 0; k < m_tops.size(); ++k) {
            const double md = m_tops[k]->m_fMD;
            m_dTopsFrom = k == 0 ? md : std::min(m_dTopsFrom, md);
            m_dTopsTo = k == 0 ? md : std::max(m_dTopsTo, md);
        }
    }
    const std::vector<PathPoint>& points = m_path.Points();
    const std::size_t n = points.size();
    m_nFirst = 0;
    while (m_nFirst < n && points[m_nFirst].x == -1.0 && points[m_nFirst].z == -1.0)
        ++m_nFirst;
    m_first.x = m_first.z = -1.0;
    if (n > 0) {
        m_first = points[std::min(m_nFirst, n - 1)];
        if (m_style.bStoreOrigin) {
            m_survey.m_dblOriginX = m_first.x;
            m_survey.m_dblOriginZ = m_first.z;
        }
    }
    {
        // Of a long path often only a few stations are in the viewport.
        CGLPrimitives::CCullScope cull(m_gl.m_primitives);
        // The stations that draw only their part of the path (their segment
        // and sphere) join the batch a run at a time.
        for (std::size_t i = 0; i < n;) {
            const std::size_t nMore = NextStationWithMore(i);
            if (m_style.bDraws)
                m_batch.Add(i, std::min(nMore + 1, n));
            if (nMore == n)
                break;
            // A depth text on every tenth station (the NTS mode counts one
            // station later).
            if (m_style.bDepthTexts && CPathGeometry::HasDepthText(nMore, m_style.mode))
                DrawDepthText(nMore);
            if (m_style.bTops)
                DrawTops(Before(nMore), points[nMore]);
            i = nMore + 1;
        }
        m_batch.End(true);
        DrawDepthTexts();
    }
    m_batch.LeaveLineState();
    m_last = n > 0 ? points[n - 1] : PathPoint();
}

std::size_t CPathWalk::NextStationWithMore(std::size_t nStation) const
{
    const std::size_t n = m_path.Points().size();
    std::size_t nEnd = n;
    if (m_style.bDepthTexts) {
        // The next station that HasDepthText: 9, 19, 29, ... (NTS: 10, 20, ...).
        const std::size_t nText = m_style.mode == PathMode::Nts
                                      ? std::max<std::size_t>(10, (nStation + 9) / 10 * 10)
                                      : nStation + (9 - nStation % 10);
        nEnd = std::min(nEnd, nText);
    }
    if (!m_tops.empty())
        for (std::size_t i = nStation; i < nEnd; ++i)
            if (HasTops(i))
                return i;
    return nEnd;
}

// Whether a top's depth lies between the station before and this one (the
// test DrawTops makes for each top), for any top of the well.
bool CPathWalk::HasTops(std::size_t nStation) const
{
    const double dFrom = Before(nStation).md;
    const double dTo = m_path.Points()[nStation].md;
    if (dFrom > dTo || dTo < m_dTopsFrom || dFrom > m_dTopsTo)
        return false;
    for (const FormationTop* pTop : m_tops)
        if (pTop->m_fMD >= dFrom && pTop->m_fMD <= dTo)
            return true;
    return false;
}

// The depth text beside station i and its leader line. A text whose leader
// line lies wholly beside the viewport gives no pixel and is left out: most
// depth texts of a zoomed view cost nothing then. The others are drawn
// after the path's batch (DrawDepthTexts): the path goes on past them, and
// their leader lines go to OpenGL together. A path of stations millimetres
// apart has tens of thousands of texts in view; drawn in turn with the
// path they would cost a change of line width and three draws each. (A
// path width of 0 or less draws with whatever width is in force, the
// leader lines' among them: then each text is drawn in its turn.)
void CPathWalk::DrawDepthText(std::size_t i)
{
    const PathPoint& cur = m_path.Points()[i];
    const auto tx = static_cast<float>(cur.x + 30.0);
    const auto ty = static_cast<float>(cur.y);
    const auto tz = static_cast<float>(cur.z + 30.0);
    const float leader[6] = {tx, ty, tz, static_cast<float>(cur.x), ty, static_cast<float>(cur.z)};
    if (m_style.fPathWidth <= 0.0f) {
        m_batch.End(true);
        DrawColouredText(m_path.DepthText(i), tx, ty, tz, 0.0f, 0.0f, 0.0f, kFontSmall);
        m_gl.DrawLine(leader[0], leader[1], leader[2], leader[3], leader[4], leader[5], kBlack[0],
                      kBlack[1], kBlack[2], 2.0f);
    } else {
        m_batch.End(false);
        if (!m_gl.m_primitives.LeftOut(leader, 2, 2.0f)) {
            m_textStations.push_back(i);
            m_leaders.insert(m_leaders.end(), leader, leader + 6);
        }
    }
    m_batch.Drew(2.0f, kBlack);
}

// The depth texts kept for after the path, each text before its leader line
// as in their turn.
void CPathWalk::DrawDepthTexts()
{
    if (m_textStations.empty())
        return;
    for (std::size_t k = 0; k < m_textStations.size(); ++k)
        DrawColouredText(m_path.DepthText(m_textStations[k]), m_leaders[6 * k],
                         m_leaders[6 * k + 1], m_leaders[6 * k + 2], 0.0f, 0.0f, 0.0f, kFontSmall);
    m_gl.m_primitives.Lines(m_leaders, kBlack[0], kBlack[1], kBlack[2], 2.0f);
}

// The tops whose measured depth lies between the station before and this
// one: the label beside the station at the top's own depth, mapped as the
// stations are, and a green line to the path.
void CPathWalk::DrawTops(const PathPoint& prev, const PathPoint& cur)
{
    // The offset of the labels from their station, the same at every
    // station.
    const double a = m_style.dAzimuth;
    const double xo = cur.x + std::cos(a) * m_survey.m_dblLogTopEW;
    const double zo = cur.z + std::sin(a) * m_survey.m_dblLogTopNS;
    const float fTopWidth = m_style.mode == PathMode::Nts ? 0.5f : 1.0f;
    for (const FormationTop* pTop : m_tops) {
        const double dTopMD = pTop->m_fMD;
        if (dTopMD < prev.md || dTopMD > cur.md)
            continue;
        const double yt = SceneHeight(m_frame.dDatum, pTop->m_fTVD, m_frame.dScale);
        m_batch.End(true);
        m_gl.DrawLabel(pTop->m_strLabel, static_cast<float>(xo), static_cast<float>(yt),
                       static_cast<float>(zo), kFontLabel);
        m_gl.DrawLine(static_cast<float>(xo), static_cast<float>(yt), static_cast<float>(zo),
                      static_cast<float>(cur.x), static_cast<float>(yt),
                      static_cast<float>(cur.z), kTopGreen[0], kTopGreen[1], kTopGreen[2],
                      fTopWidth);
        m_batch.Drew(fTopWidth, kTopGreen);
    }
}

// What ends a well's own path: where it ends, the hard boundary, the target
// azimuth and, in the DLS mode, the walls.
void CPathWalk::DrawPathEnd()
{
    const PathMode mode = m_style.mode;
    const PathEnd& end = m_path.End();
    m_survey.m_bExtentsDone = 1;
    m_survey.m_dblStationX = m_last.x;
    m_survey.m_dblStationZ = m_last.z;
    glDisable(GL_TEXTURE_2D);
    if (mode == PathMode::Dls)
        m_gl.DrawHardBoundary(end.dNorth, end.dEast);
    else if (mode == PathMode::Nts || m_survey.m_bShowAzimuth)
        m_gl.DrawHardBoundary(0.0, 0.0);
    if (!m_style.bDraws)
        return;
    const bool bOverhead = IsOverheadViewport(m_gl.m_nViewType, m_gl.m_nProjectionMode, mode != PathMode::Nts);
    if (bOverhead && m_survey.m_bShowAzimuth)
        DrawAzimuth();
    if (bOverhead && mode == PathMode::Dls) {
        glDisable(GL_TEXTURE_2D);
        m_gl.DrawHardBoundary(end.dNorth, end.dEast);
        m_gl.DrawGridWalls();
    }
}

void CPathWalk::DrawAzimuth()
{
    const float* colour = m_style.colour;
    if (m_style.mode == PathMode::Nts) {
        // From the wellhead, as the stations are placed, as long as the
        // vertical section of the last station; red.
        static constexpr float kRed[3] = {1.0f, 0.0f, 0.0f};
        DrawTargetAzimuth(m_gl, m_frame.x0, m_frame.z0, m_style.dAzimuth,
                          m_path.End().dVertSection, kRed, colour);
        return;
    }
    // From the first station, 1000 long; half the path colour for the line.
    const float half[3] = {colour[0] - colour[0] / 100.0f * 50.0f,
                           colour[1] - colour[1] / 100.0f * 50.0f,
                           colour[2] - colour[2] / 100.0f * 50.0f};
    DrawTargetAzimuth(m_gl, m_first.x, m_first.z, m_style.dAzimuth, 1000.0, half, colour);
}

// One walk over the stations of a point set, shared by the three drawers.
void WalkPath(CExtOpenGl& gl, CDirSurveyPointSet* pPoints, bool bPrognosis, PathMode mode)
{
    CGL_Surveys& survey = *gl.m_arrSurveys[gl.m_nCurrentSurvey];
    const StationFrame frame = StationFrameOf(gl, gl.m_nCurrentSurvey, mode);
    const WalkStyle style = StyleOf(gl, survey, bPrognosis, mode);
    CPathGeometry& path = bPrognosis ? survey.m_prognosisGeometry : survey.m_pathGeometry;
    ReadPath(path, *pPoints, frame, style, gl.m_bShowTextMarkers && !bPrognosis);

    CPathWalk walk(gl, survey, path, frame, style);
    walk.DrawStations();
    if (mode == PathMode::Dls && path.ReadToEnd() && !path.Points().empty()) {
        try {
            pPoints->MoveFirst();
        } catch (const CDBException&) {
        }
    }
    if (!bPrognosis)
        walk.DrawPathEnd();
}

// The DLS and local drawers walk the stations in order of measured depth,
// opened again at every walk; a shown survey's own stations, during a
// frame, stay those FollowChangedRows opened so at the frame's start, from
// their first row.
bool OpenByDepth(const CExtOpenGl& gl, CDirSurveyPointSet* pPoints)
{
    const CGL_Surveys& survey = *gl.m_arrSurveys[gl.m_nCurrentSurvey];
    const bool bOpenForFrame = gl.m_bFrameRowsOpen && pPoints == survey.m_pPointSet.get() &&
                               pPoints->IsOpen() &&
                               pPoints->m_strSort == CDirSurveyPointSet::kByDepth;
    if (!bOpenForFrame)
        return pPoints->ReopenByDepth();
    try {
        if (!(pPoints->IsBOF() && pPoints->IsEOF()))
            pPoints->MoveFirst();
    } catch (const CDBException&) {
        return false;
    }
    return true;
}

void DrawWellPathDls(CExtOpenGl& gl, CDirSurveyPointSet* pPoints, bool bPrognosis)
{
    gl.m_fSectionSize = 1609.344f;
    gl.m_fLsdSize = 402.336f;
    if (!OpenByDepth(gl, pPoints))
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
    SetTownshipOffset(m_arrSurveys[m_nCurrentSurvey]->m_location.m_nTwn);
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
    if (!OpenByDepth(*this, pPoints))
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
    DrawPrognosis(*this, pSurvey->m_bShowPrognosis, pSurvey->m_pPointSet.get(), PrognosisDrawer::Nts);
}

void CExtOpenGl::DrawPrognosisDls()
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    const CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    const CGL_Surveys* pFirst = m_arrSurveys[0].get();
    if (!pSurvey || !pFirst)
        return;
    DrawPrognosis(*this, pSurvey->m_bShowPrognosis, pFirst->m_pPointSet.get(), PrognosisDrawer::Dls);
}

void CExtOpenGl::DrawPrognosisLocal()
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    const CGL_Surveys* pFirst = m_arrSurveys[0].get();
    DrawPrognosis(*this, pFirst->m_bShowPrognosis, pFirst->m_pPointSet.get(), PrognosisDrawer::Local);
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
