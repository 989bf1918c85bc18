// The view's captions over the picture, the display form of a UWI and the
// window title.
#include "app/TolvaneView.h"

#include <cctype>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/font.h>

#include "app/TolvaneApp.h"
#include "data/NumField.h"
#include "data/ProjectRows.h"
#include "platform/gl/CanvasWindow.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "scene/Captions.h"
#include "scene/ExtOpenGl.h"

std::string CTolvaneView::FormatUWI(const std::string& strUWI)
{
    std::string s = strUWI;
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // DLS form 1AABBCCDDDEEWMFG: AA/BB-CC-DDD-EEWM/G.
    if (s.size() == 16 && s[0] == '1')
        return s.substr(1, 2) + "/" + s.substr(3, 2) + "-" + s.substr(5, 2) + "-" +
               s.substr(7, 3) + "-" + s.substr(10, 4) + "/" + s.substr(15, 1);
    return s;
}

bool CTolvaneView::CreateLabelFont(wxFont* pFont, int nHeight)
{
    if (!pFont || !CanDrawCaptionText())
        return false;
    *pFont = CaptionFont(nHeight);
    return pFont->IsOk();
}

CaptionSource CTolvaneView::OverlaySource() const
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    CaptionSource src;
    src.nViewType = m_nViewType;
    src.bConnected = pApp->m_pDatabase != nullptr;
    CGL_Surveys* pSurvey = gl.m_arrSurveys.empty() ? nullptr : gl.m_arrSurveys[0].get();
    src.bHasSurvey = pSurvey != nullptr;
    if (pSurvey) {
        src.bShowHB = pSurvey->m_bShowHB != 0;
        src.dblToNSBoundary = pSurvey->m_dblToNSBoundary;
        src.dblToEWBoundary = pSurvey->m_dblToEWBoundary;
    }
    if (CDirSurveySet* pSet = pApp->GetSurveySet(0)) {
        // The plane's text as the database's display shows it: a value
        // stored with binary noise (0.1 + 0.2) reads 0.3, not 17 digits.
        if (!pSet->m_strUWI.empty())
            src.strAzimuth = CNumField::DisplayText(pSet->m_numVertSectionPlane.m_strText);
        src.strSurveyUWI = FormatUWI(pSet->m_strUWI);
    }
    if (CDirSurveyPointSet* pPoints = pApp->GetPointSet(0))
        src.strPointUWI = FormatUWI(pPoints->m_strUWI);
    src.crText = gl.GetColorRef(true);
    src.crBack = gl.GetColorRef(false);
    return src;
}

void CTolvaneView::DrawOverlay(wxDC* pDC)
{
    if (m_nViewType == ViewType::Fly)
        return;
    if (m_nViewType >= ViewType::Plan && m_nViewType <= ViewType::CrossSection) {
        DrawCaption(pDC);
        return;
    }
    if (!AfxGetApp()->m_pDatabase)
        return;
    PutCaptions(pDC);
}

void CTolvaneView::DrawCaption(wxDC* pDC)
{
    if (Engine().m_arrSurveys.empty())
        return;
    PutCaptions(pDC);
}

void CTolvaneView::PutCaptions(wxDC* pDC)
{
    if (!m_pCanvas)
        return;
    const bool bWindow = !pDC || pDC->GetWindow() == m_pCanvas;
    if (!bWindow) {
        // A page or a bitmap: the captions are drawn on it.
        DrawCaptionLayout(*pDC, LayoutOverlayCaptions(OverlaySource(), m_pCanvas->GetClientRc()));
        return;
    }
    // In the window the captions travel with the frame (drawing over a GL
    // window is not reliable): when the picture on screen lacks them, it is
    // drawn again with them; an input frame still to come carries them.
    if (m_bInputFramePending) {
        m_bInputFrameCaptions = true;
        return;
    }
    if (m_bCaptionsShown)
        return;
    CExtOpenGl& gl = Engine();
    gl.m_pView = m_pCanvas;
    gl.Redraw(m_nViewType);
}

void CTolvaneView::OnBeforeSwap()
{
    // Any frame that reaches the window shows the latest camera.
    m_bInputFramePending = false;
    m_bCaptionsShown = m_bCaptionsInFrame;
    if (!m_bCaptionsInFrame || !m_pCanvas)
        return;
    const RECT rc = m_pCanvas->GetClientRc();
    CaptionSource src = OverlaySource();
    // The frame being finished is of the engine's view mode.
    src.nViewType = Engine().m_nViewType;
    CompositeCaptionLayout(LayoutOverlayCaptions(src, rc), rc.Width(), rc.Height());
}

void CTolvaneView::UpdateTitle()
{
    std::string title = "No open well";
    CGL_Surveys* pSurvey = Engine().GetSurvey(0);
    if (!pSurvey)
        return;
    if (pSurvey->m_pPointSet && pSurvey->m_pPointSet->m_pDatabase) {
        // A project that cannot be read leaves the title without one.
        const RowsRead<ProjectRow> projects = ReadProjectsOfWell(
            pSurvey->m_pPointSet->m_pDatabase, pSurvey->m_pPointSet->m_strUWI);
        if (!projects.rows.empty())
            title = projects.rows.front().strID;
    }
    if (wxDocument* doc = GetDocument())
        doc->SetTitle(wxString::FromUTF8(title));
    OnChangeFilename();
}

void CTolvaneView::OnChangeFilename()
{
    // The caption is the document title followed by the application title.
    wxDocument* doc = GetDocument();
    wxWindow* pFrame = GetFrame();
    if (!doc || !pFrame)
        return;
    pFrame->SetLabel(doc->GetUserReadableName() + " - " +
                     wxString::FromUTF8(LoadStringRes(AFX_IDS_APP_TITLE)));
}
