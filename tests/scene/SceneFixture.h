// An engine drawing into an off-screen window of a given size, with its
// drawers recorded so that a frame's order can be checked.
#pragma once

#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

// One DrawScene call as seen from inside it.
struct SceneCall {
    // Taken on entry, before the base DrawScene runs, so it is the mode the frame was drawn in and
    // not what the frame leaves behind.
    int nProjectionMode = 0;
    // Read back from GL state on entry. The scissor box is recorded even when the scissor test is
    // off, so bScissor decides whether it applies.
    std::array<GLint, 4> viewport{};
    std::array<GLint, 4> scissor{};
    bool bScissor = false;
};

// Each drawer override only appends its name to calls and draws nothing. DrawScene records the GL
// state and then runs the base DrawScene, so whatever that calls on these overrides appears after
// "DrawScene" in call order.
class CTraceEngine : public CExtOpenGl {
public:
    std::vector<std::string> calls;
    std::vector<SceneCall> scenes;
    // CheckSurveySpacing fails only for this index. With the default -1, every non-negative survey
    // index passes.
    int nFailSpacingAt = -1;

    void DrawScene() override
    {
        SceneCall c;
        c.nProjectionMode = m_nProjectionMode;
        glGetIntegerv(GL_VIEWPORT, c.viewport.data());
        glGetIntegerv(GL_SCISSOR_BOX, c.scissor.data());
        c.bScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        scenes.push_back(c);
        calls.push_back("DrawScene");
        // The base runs after the record is pushed, so the drawers it reaches are traced after
        // this frame's entry.
        CExtOpenGl::DrawScene();
    }
    void LoadSegments() override { calls.push_back("LoadSegments"); }
    void DrawSteeringZones() override { calls.push_back("DrawSteeringZones"); }
    void DrawWellPath(CDirSurveyPointSet*, bool) override
    {
        // Each entry is tagged with m_nCurrentSurvey, so a test can tell which survey each path
        // was drawn for.
        calls.push_back("DrawWellPath " + std::to_string(m_nCurrentSurvey));
    }
    void DrawWellPathLocal(CDirSurveyPointSet*, bool) override
    {
        calls.push_back("DrawWellPathLocal " + std::to_string(m_nCurrentSurvey));
    }
    void DrawPrognosisNts() override { calls.push_back("DrawPrognosisNts"); }
    void DrawPrognosisLocal() override { calls.push_back("DrawPrognosisLocal"); }
    void DrawFloorGrid() override { calls.push_back("DrawFloorGrid"); }
    void DrawGridWalls() override { calls.push_back("DrawGridWalls"); }
    void DrawWallLabels() override
    {
        // std::to_string on the bool gives "0" or "1".
        calls.push_back("DrawWallLabels " + std::to_string(m_bFirstSurvey));
    }
    void DrawDepthScale() override { calls.push_back("DrawDepthScale"); }
    void DrawLithologyColumn() override { calls.push_back("DrawLithologyColumn"); }
    void DrawNtsGrid(float, float) override { calls.push_back("DrawNtsGrid"); }
    void SetupNtsGrid(CGL_Surveys*) override { calls.push_back("SetupNtsGrid"); }
    void PlaceNtsSurvey(int n) override { calls.push_back("PlaceNtsSurvey " + std::to_string(n)); }
    bool CheckSurveySpacing(int n) override
    {
        calls.push_back("CheckSurveySpacing " + std::to_string(n));
        // The check is recorded either way. With nFailSpacingAt = 2, n = 2 returns false and every
        // other n returns true.
        return n != nFailSpacingAt;
    }
    void DrawDlsScene() override { calls.push_back("DrawDlsScene"); }
};

// An engine whose window is an off-screen buffer of w x h pixels.
struct OffscreenScene {
    OffscreenScene(int w, int h) : wnd(w, h)
    {
        // Tests assert bWindow before drawing, because a failed SetWindow leaves no context to
        // draw with.
        bWindow = engine.SetWindow(&wnd);
        engine.m_pView = &wnd;
    }
    // Clears the current context in the destructor body, which runs before engine and wnd are
    // destroyed.
    ~OffscreenScene() { GLMakeNoneCurrent(); }
    // wnd is declared before engine, so it is built before the constructor body hands it to the
    // engine and is destroyed after the engine.
    COffscreenGLWindow wnd;
    CTraceEngine engine;
    bool bWindow = false;
};
