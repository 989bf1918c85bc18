/*
 * Builds an off-screen scene of the given wells and renders it in the multi view. Open makes the
 * engine that Frame and ReadAgain use, so it must come first. The 800x800 window lives as long as
 * the object, while each Open makes a new engine.
 */
#include "bench/BenchScene.h"

#include "platform/gl/GlutFonts.h"
#include "tests/scene/SurveySetsFixture.h"

namespace bench {

CBenchScene::CBenchScene() : m_wnd(800, 800) {}

CBenchScene::~CBenchScene()
{
    // The engine is dropped before no context is left current, so its teardown comes first.
    m_engine.reset();
    GLMakeNoneCurrent();
}

bool CBenchScene::Open(CDatabase* pConnection, const std::vector<std::string>& uwis,
                       int nPointDisplay, double dMaxTVD)
{
    GLInitFonts();
    m_pConnection = pConnection;
    m_engine = std::make_unique<CExtOpenGl>();
    CExtOpenGl& engine = *m_engine;
    if (!engine.SetWindow(&m_wnd))
        return false;
    engine.m_pView = &m_wnd;
    engine.m_fMaxTVD = static_cast<float>(dMaxTVD);
    engine.m_fBGColor[0] = engine.m_fBGColor[1] = engine.m_fBGColor[2] = 1.0f;
    engine.m_bNorthWall = engine.m_bEastWall = engine.m_bWallCorners = 1;
    engine.m_strNorthLabel = "N";
    engine.m_strEastLabel = "E";
    engine.m_strSouthLabel = "S";
    engine.m_strWestLabel = "W";
    for (const auto& uwi : uwis) {
        CGL_Surveys* p = engine.AddSurvey(OpenedSurvey(pConnection, uwi));
        p->m_nPointDisplay = nPointDisplay;
        p->m_flPointSize = 5.0;
        p->m_dblScale = 100.0;
        // The depth scale beside the wellhead, where the settings put it.
        p->m_flScaleEW = p->m_flScaleNS = 10.0f;
    }
    return true;
}

void CBenchScene::Frame()
{
    m_engine->Redraw(ViewType::Multi);
}

void CBenchScene::ReadAgain()
{
    // Snapshots are forgotten so that the reopened sets read the database again.
    m_pConnection->ForgetSnapshots();
    for (auto& survey : m_engine->m_arrSurveys) {
        // As New Survey opens them: the unsorted statement, every row walked.
        CDirSurveyPointSet* points = survey->m_pPointSet.get();
        points->Close();
        points->m_strSort.clear();
        points->Open(CRecordset::snapshot, nullptr, CRecordset::none);
        while (!points->IsEOF())
            points->MoveNext();
    }
    // Clearing the first survey's flag makes the next frame measure extents again; Open must have
    // added at least one well.
    m_engine->m_arrSurveys[0]->m_bExtentsDone = 0;
}

} // namespace bench
