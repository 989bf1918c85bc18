// What a drawer sends to OpenGL, read back through feedback mode in window
// coordinates: lines, polygons and bitmap characters (the texts GLUT draws),
// each vertex with its depth and colour. The scene fixtures turn window
// coordinates back into scene coordinates for the camera they set.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

namespace scenetest {

struct FeedbackVertex {
    GLfloat x, y;     // window pixels from the bottom-left corner
    GLfloat z;        // depth, 0 at the near plane to 1 at the far one
    GLfloat rgba[4];
};

// A run of bitmap characters on one line.
struct FeedbackText {
    FeedbackVertex at;   // the raster position of its first character
    int nChars;
};

struct Feedback {
    std::vector<std::array<FeedbackVertex, 2>> lines;
    std::vector<std::vector<FeedbackVertex>> polygons;
    std::vector<FeedbackVertex> characters;   // one per bitmap character
    std::vector<FeedbackText> texts;
    bool bOverflow = false;   // the buffer was too small; nothing was read
};

// Runs draw() in feedback mode under the current camera.
inline Feedback ReadFeedback(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);

    Feedback out;
    if (n < 0) {
        out.bOverflow = true;
        return out;
    }
    // A vertex of GL_3D_COLOR in RGBA mode: x, y, z, r, g, b, a.
    constexpr GLint kVertex = 7;
    auto vertex = [&](GLint i) {
        FeedbackVertex v{buffer[i], buffer[i + 1], buffer[i + 2], {}};
        for (int c = 0; c < 4; ++c)
            v.rgba[c] = buffer[i + 3 + c];
        return v;
    };
    bool bInText = false;
    for (GLint i = 0; i < n;) {
        const auto token = static_cast<GLint>(buffer[i]);
        if (token == GL_BITMAP_TOKEN) {
            const FeedbackVertex v = vertex(i + 1);
            // A new text where the pen jumps rather than advances.
            const FeedbackVertex* last = bInText ? &out.characters.back() : nullptr;
            if (!last || v.y != last->y || v.x < last->x || v.x > last->x + 20.0f)
                out.texts.push_back({v, 0});
            ++out.texts.back().nChars;
            out.characters.push_back(v);
            bInText = true;
            i += 1 + kVertex;
            continue;
        }
        bInText = false;
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            out.lines.push_back({vertex(i + 1), vertex(i + 1 + kVertex)});
            i += 1 + 2 * kVertex;
        } else if (token == GL_POLYGON_TOKEN) {
            const auto nVertices = static_cast<GLint>(buffer[i + 1]);
            std::vector<FeedbackVertex> polygon;
            for (GLint k = 0; k < nVertices; ++k)
                polygon.push_back(vertex(i + 2 + k * kVertex));
            out.polygons.push_back(polygon);
            i += 2 + nVertices * kVertex;
        } else if (token == GL_POINT_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 1 + kVertex;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 2;
        } else {
            break;   // not a token: the rest cannot be read
        }
    }
    return out;
}

}  // namespace scenetest
