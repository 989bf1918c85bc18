// The stations of a well path are worked out once and drawn again from
// what was kept while everything that placed them stays the same: the rows,
// the coordinate mode, the wellhead, the depth datum, the vertical scale,
// the reach and the depth texts. Moving any one of them, in any coordinate
// mode, draws the path where a walk that reads every station anew draws it.
#include "PathsFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using pathtest::Captured;
using pathtest::PathScene;

namespace {

const std::string kUwi = "100010100101W500";

// A well of 30 stations 100 m apart heading east-north-east, and the rows
// of extra after them, in the database and shown as lines in the plan
// viewport at a depth datum of 3000.
CGL_Surveys* AddStraightWell(PathScene& s, const std::vector<tvtest::Station>& extra = {})
{
    std::vector<tvtest::Station> stations;
    for (int i = 0; i < 30; ++i)
        stations.push_back({i * 100.0, i * 90.0, i * 1.0, i * 2.0, 0, 0, 0});
    stations.insert(stations.end(), extra.begin(), extra.end());
    s.db->InsertWellWithSurvey(kUwi, "Demo 1", stations);
    s.engine->m_fMaxTVD = 3000.0f;
    CGL_Surveys* p = s.AddWell(kUwi);
    p->m_nPointDisplay = 2;
    p->m_flPointSize = 1.0;
    s.SetViewport(1, 16);
    return p;
}

// A path's stations are worked out once and drawn from what was kept while
// its rows and placement stay the same; each thing that changes them is
// drawn at the next frame, and the set ends where reading every row leaves
// it.
TEST(KeptPath, RedrawnAsReadAndFollowsWhatChanged)
{
    PathScene s(64, 64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    ASSERT_TRUE(GLInitFonts());
    CExtOpenGl& e = *s.engine;
    e.m_bLocalMode = 1;
    e.m_bShowTextMarkers = 0;
    CGL_Surveys* p = AddStraightWell(s);
    CDirSurveyPointSet& points = *p->m_pPointSet;

    auto draw = [&] {
        return pathtest::Capture(false, [&] { e.DrawWellPath(&points, false); });
    };
    // The last segment ends at the last station: x = east, y its height.
    auto expectLastStation = [&](const pathtest::Captured& c, double dEast, double dTVD,
                                 double dScale) {
        ASSERT_FALSE(c.lines.empty());
        EXPECT_NEAR(dEast, c.lines.back().a2, 0.05);
        EXPECT_NEAR((3000.0 - dTVD) * dScale + 20.0, c.lines.back().b2, 0.05);
    };
    // Where a walk over every row leaves the set: after the last, every
    // member holding the last row.
    auto expectSetAfterLastRow = [&] {
        EXPECT_TRUE(points.IsEOF());
        EXPECT_EQ(2900.0, points.m_numMeasuredDepth.GetValue(-1.0));
        EXPECT_EQ(kUwi, points.m_strUWI);
    };

    const pathtest::Captured first = draw();
    expectLastStation(first, 58.0, 2610.0, 1.0);
    EXPECT_TRUE(first.texts.empty());
    expectSetAfterLastRow();

    {
        SCOPED_TRACE("the same rows again");
        const pathtest::Captured again = draw();
        ASSERT_EQ(first.lines.size(), again.lines.size());
        for (size_t i = 0; i < first.lines.size(); ++i) {
            EXPECT_EQ(first.lines[i].a1, again.lines[i].a1);
            EXPECT_EQ(first.lines[i].b1, again.lines[i].b1);
            EXPECT_EQ(first.lines[i].a2, again.lines[i].a2);
            EXPECT_EQ(first.lines[i].b2, again.lines[i].b2);
        }
        expectSetAfterLastRow();
    }
    {
        SCOPED_TRACE("depth texts switched on");
        e.m_bShowTextMarkers = 1;
        EXPECT_EQ(3u, draw().texts.size());
    }
    {
        SCOPED_TRACE("another vertical scale");
        e.m_dblVscale = 2.0;
        expectLastStation(draw(), 58.0, 2610.0, 2.0);
    }
    {
        SCOPED_TRACE("the rows read again after a change elsewhere");
        s.db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET DEVIATION_E = 558 "
                   "WHERE MEASURED_DEPTH = 2900");
        s.conn->ForgetSnapshots();
        expectLastStation(draw(), 558.0, 2610.0, 2.0);
        expectSetAfterLastRow();
    }
}

bool SameCapture(const Captured& a, const Captured& b)
{
    if (a.lines.size() != b.lines.size() || a.texts.size() != b.texts.size())
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const Captured::Line &p = a.lines[i], &q = b.lines[i];
        if (p.a1 != q.a1 || p.b1 != q.b1 || p.a2 != q.a2 || p.b2 != q.b2)
            return false;
    }
    for (size_t i = 0; i < a.texts.size(); ++i) {
        const Captured::Text &p = a.texts[i], &q = b.texts[i];
        if (p.a != q.a || p.b != q.b || p.nChars != q.nChars)
            return false;
    }
    return true;
}

// A path seen from the front (x and height) and from above (x and z).
struct PathViews {
    Captured front;
    Captured top;

    bool operator==(const PathViews& other) const
    {
        return SameCapture(front, other.front) && SameCapture(top, other.top);
    }
};

enum class Mode { Local, Dls, Nts };

struct KeyCase {
    const char* name;
    Mode mode;
    bool bTextsBefore;
    // Moves one thing that places the stations, and nothing else.
    void (*change)(CExtOpenGl& e, CGL_Surveys& survey);
};

void SetMode(CExtOpenGl& e, Mode mode)
{
    e.m_bLocalMode = mode == Mode::Local;
    e.m_bDlsMode = mode == Mode::Dls;
}

// The wellhead: in the DLS mode its place in the section, in the NTS mode
// where the grid put it; in the local mode every wellhead is the origin.
void MoveEast(CExtOpenGl&, CGL_Surveys& p)
{
    p.m_location.m_dblEast += 100.0;
    p.m_dblOriginX += 100.0;
}
void MoveNorth(CExtOpenGl&, CGL_Surveys& p)
{
    p.m_location.m_dblNorth += 100.0;
    p.m_dblOriginZ += 100.0;
}
void MoveDatum(CExtOpenGl& e, CGL_Surveys&)
{
    e.m_fMaxTVD += 250.0f;
}
void Stretch(CExtOpenGl& e, CGL_Surveys&)
{
    e.m_dblVscale = 2.0;
}
// A database in feet: the reach grows to 100 km in feet, and the deepest
// station (150,000 units down) is placed.
void InFeet(CExtOpenGl& e, CGL_Surveys&)
{
    e.m_bMetric = 0;
}
void ShowTexts(CExtOpenGl& e, CGL_Surveys&)
{
    e.m_bShowTextMarkers = 1;
}
// The same frame in the NTS mode (the wellhead at the origin there too):
// only the stations that carry a depth text differ.
void ToNts(CExtOpenGl& e, CGL_Surveys&)
{
    SetMode(e, Mode::Nts);
}

const KeyCase kKeyCases[] = {
    {"LocalDatum", Mode::Local, true, MoveDatum},
    {"LocalScale", Mode::Local, true, Stretch},
    {"LocalReach", Mode::Local, true, InFeet},
    {"LocalTexts", Mode::Local, false, ShowTexts},
    {"LocalToNts", Mode::Local, true, ToNts},
    {"DlsWellheadEast", Mode::Dls, true, MoveEast},
    {"DlsWellheadNorth", Mode::Dls, true, MoveNorth},
    {"DlsDatum", Mode::Dls, true, MoveDatum},
    {"DlsScale", Mode::Dls, true, Stretch},
    {"DlsReach", Mode::Dls, true, InFeet},
    {"DlsTexts", Mode::Dls, false, ShowTexts},
    {"NtsWellheadEast", Mode::Nts, true, MoveEast},
    {"NtsWellheadNorth", Mode::Nts, true, MoveNorth},
    {"NtsDatum", Mode::Nts, true, MoveDatum},
    {"NtsScale", Mode::Nts, true, Stretch},
    {"NtsReach", Mode::Nts, true, InFeet},
    {"NtsTexts", Mode::Nts, false, ShowTexts},
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeptPathKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeptPathKey, MovingOneThingThatPlacesTheStationsRedraws)
{
    const KeyCase& c = GetParam();
    PathScene s(64, 64);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    ASSERT_TRUE(GLInitFonts());
    CExtOpenGl& e = *s.engine;
    SetMode(e, c.mode);
    e.m_bShowTextMarkers = c.bTextsBefore;
    // A last row 150 km down: beyond the reach in metres, within it in feet.
    CGL_Surveys* p = AddStraightWell(s, {{153000.0, 150000.0, 30.0, 60.0, 0, 0, 0}});
    // The wellhead on its LSD's west line, so that in the DLS mode the
    // unit changes the reach alone; no correction township.
    p->SetDlsLocation(58, 10, 5, 33, 0.0f, 402.336f, 0.0f);
    CDirSurveyPointSet& points = *p->m_pPointSet;

    auto draw = [&] {
        PathViews v;
        v.front = pathtest::Capture(false, [&] { e.DrawWellPath(&points, false); });
        v.top = pathtest::Capture(true, [&] { e.DrawWellPath(&points, false); });
        return v;
    };
    const PathViews before = draw();
    ASSERT_FALSE(before.front.lines.empty());
    c.change(e, *p);
    const PathViews after = draw();
    // Every station read and placed anew.
    p->m_pathGeometry.Clear();
    const PathViews fresh = draw();
    ASSERT_FALSE(fresh == before) << "the change moves nothing";
    EXPECT_TRUE(after == fresh);
}

INSTANTIATE_TEST_SUITE_P(EachModeAndField, KeptPathKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
