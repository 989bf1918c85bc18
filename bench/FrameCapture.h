// The baseline of the frame-time benchmarks: the geometry of one frame as
// the scene engine hands it to OpenGL, captured while the engine draws it,
// then drawn again from memory arrays with the least GL work (one draw call
// per viewport, line width and colour; spheres as their lines, already
// placed; texts at their window positions).
//
// The capture sees the GL calls of the engine because the benchmark is
// linked with them wrapped (bench/CMakeLists.txt: -Wl,--wrap=...); outside
// a capture the wrappers only pass the calls on.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CGLWindow;

class CCapturedFrame {
public:
    // Starts capturing what the GL calls draw; End stops and keeps it.
    static void Begin();
    static CCapturedFrame End();

    // Draws the captured frame into the current context and presents it.
    void Draw(CGLWindow* pWindow) const;

    // Primitives the capture does not know how to redraw (quads, filled
    // spheres, ...); the baseline lacks them, so its ratio is not to be
    // trusted when this is not 0.
    int m_nUncaptured = 0;
    long m_nSegments = 0;
    long m_nTexts = 0;

    // One viewport's state and what was drawn in it, in eye coordinates.
    struct Pass {
        int viewport[4] = {0, 0, 0, 0};
        int scissor[4] = {0, 0, 0, 0};
        bool bScissor = false;
        bool bDepthTest = false;
        float projection[16] = {};
        // (width, r, g, b) -> line segments, two points of three floats each.
        std::map<std::tuple<float, float, float, float>, std::vector<float>> lines;
        struct Text {
            float x, y, z;   // window position
            float r, g, b;
            void* pFont;
            std::string chars;
        };
        std::vector<Text> texts;
    };
    float m_clearColour[4] = {0, 0, 0, 1};
    std::vector<Pass> m_passes;
};
