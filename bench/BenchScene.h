// A scene over real survey record sets, rendered off-screen at 800x800 in
// the multi view: local floor grid, north and east walls with corners, wall
// labels, depth scales (10 m east and north of the wellhead, as the
// settings place them) and depth texts, every well's stations as lines or
// as wire-frame spheres of radius 5.
#pragma once

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"

#include <memory>
#include <string>
#include <vector>

class CDatabase;

namespace bench {

class CBenchScene {
public:
    CBenchScene();
    ~CBenchScene();

    // Opens a survey and a point set per well on the connection, as New
    // Survey and Add Survey leave them; false without an off-screen context.
    bool Open(CDatabase* pConnection, const std::vector<std::string>& uwis, int nPointDisplay,
              double dMaxTVD);
    // One multi-view frame.
    void Frame();
    // The wells' sets read from the database again, as New Survey reads
    // them (the frame after it measures the paths anew).
    void ReadAgain();

    COffscreenGLWindow m_wnd;
    std::unique_ptr<CExtOpenGl> m_engine;

private:
    CDatabase* m_pConnection = nullptr;
};

} // namespace bench
