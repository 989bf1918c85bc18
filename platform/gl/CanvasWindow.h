// The on-screen drawable: a wxGLCanvas with a GLX context. The pixel format
// is chosen when the canvas is made (GLX fixes it with the window), as close
// to the asked-for format as the display offers.
#pragma once

#include "platform/gl/GLWindow.h"

#include <wx/glcanvas.h>

#include <vector>

class CCanvasContext;

class CGLCanvasWindow : public wxGLCanvas, public CGLWindow {
public:
    CGLCanvasWindow(wxWindow* pParent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const GLPixelFormat& pfd = GLPixelFormat());
    ~CGLCanvasWindow() override;

    RECT GetClientRc() const override;
    RECT GetWindowRc() const override;
    bool SetPixelFormat(const GLPixelFormat& pfd) override;
    std::unique_ptr<CGLRenderContext> CreateContext() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The attributes the canvas was made with: the closest the display
    // offered to the asked-for format, or the display's default.
    const GLPixelFormat& GetChosenFormat() const { return m_chosen; }
    bool HasChosenFormat() const { return m_bChosen; }

    // The closest attributes the display supports to a format.
    static wxGLAttributes ChooseAttributes(const GLPixelFormat& pfd,
                                           GLPixelFormat* pChosen, bool* pFound);

protected:
    void PresentFrame() override;

private:
    friend class CCanvasContext;
    // Contexts made on this canvas; they lose their GLX context when the
    // canvas is destroyed before them.
    std::vector<CCanvasContext*> m_contexts;
    GLPixelFormat m_chosen;
    bool m_bChosen = false;
};
