/*
 * Provides a software device context over a 24-bit bottom-up bitmap, and a player that draws
 * Windows metafile records into it. Logical coordinates pass through ToDevice, which applies the
 * window and viewport origins and extents, and the stroke and fill helpers then write pixels
 * through SetPixel, which drops any point outside the bitmap. PlayMetaFile walks the records after
 * the 18-byte header and keeps a table of the pens and brushes they create. Selecting one copies
 * it into m_pen or m_brush, which every later draw reads. SetMetaFileBitsEx checks only the header
 * before it wraps the bytes.
 */
#include "platform/metafile/MemoryDC.h"

#include <algorithm>
#include <cmath>

namespace {

// Metafile record functions.
constexpr unsigned META_EOF = 0x0000;
constexpr unsigned META_SETWINDOWORG = 0x020B;
constexpr unsigned META_SETWINDOWEXT = 0x020C;
constexpr unsigned META_CREATEPENINDIRECT = 0x02FA;
constexpr unsigned META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr unsigned META_SELECTOBJECT = 0x012D;
constexpr unsigned META_DELETEOBJECT = 0x01F0;
constexpr unsigned META_MOVETO = 0x0214;
constexpr unsigned META_LINETO = 0x0213;
constexpr unsigned META_POLYLINE = 0x0325;
constexpr unsigned META_POLYGON = 0x0324;
constexpr unsigned META_RECTANGLE = 0x041B;
constexpr unsigned META_ELLIPSE = 0x0418;
// Records that take a slot of the object table although they are not
// drawn with here; they must be counted so later indexes stay right.
constexpr unsigned META_CREATEPALETTE = 0x00F7;
constexpr unsigned META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr unsigned META_CREATEPATTERNBRUSH = 0x01F9;
constexpr unsigned META_CREATEFONTINDIRECT = 0x02FB;
constexpr unsigned META_CREATEREGION = 0x06FF;

// Pen styles are compared on their low four bits, so flag bits above them do not hide PS_NULL.
constexpr int PS_NULL = 5;
constexpr int BS_SOLID = 0;
constexpr int BS_HATCHED = 2;

// The header is nine 16-bit words; SetMetaFileBitsEx checks its header-size word against this.
constexpr std::size_t kHeaderBytes = 18;
// Object indexes are 16-bit.
constexpr std::size_t kMaxObjects = 0xFFFF;

std::uint16_t Word(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t DWord(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Rounds halves upward: 2.5 gives 3 and -2.5 gives -2.
int Round(double v)
{
    // Device coordinates stay far inside int; hostile values are clamped.
    v = std::floor(v + 0.5);
    if (v > 1e9)
        return 1000000000;
    if (v < -1e9)
        return -1000000000;
    return static_cast<int>(v);
}

// Joins the two 16-bit halves of a COLORREF and clears the top byte: low 0x00FF and high 0x0012
// give 0x001200FF.
COLORREF Colour(unsigned low, unsigned high)
{
    return (low | (high << 16)) & 0x00FFFFFFu;
}

} // namespace

std::unique_ptr<CMetaFile> SetMetaFileBitsEx(std::size_t nSize, const std::uint8_t* pData)
{
    if (!pData || nSize < kHeaderBytes)
        return nullptr;
    const unsigned type = Word(pData);
    const unsigned headerWords = Word(pData + 2);
    // Only the type and the header size are checked here; the records are checked one by one as
    // they are played.
    if ((type != 1 && type != 2) || headerWords != kHeaderBytes / 2)
        return nullptr;
    // The bytes are copied into the metafile, so the caller's buffer need not outlive it.
    return std::make_unique<CMetaFile>(std::vector<std::uint8_t>(pData, pData + nSize));
}

// Each row is padded to four bytes: a width of 10 needs 30 bytes and gets a stride of 32. Negative
// sizes become 0, which gives an empty bitmap.
CMemoryDC::CMemoryDC(int nWidth, int nHeight)
    : m_nWidth(std::max(0, nWidth)),
      m_nHeight(std::max(0, nHeight)),
      m_nStride((std::max(0, nWidth) * 3 + 3) & ~3),
      m_bits(static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(m_nHeight), 0)
{
}

// Reports 96 dots per inch on both axes and the bitmap's size in pixels; any other index gives 0.
int CMemoryDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return m_nWidth;
    case VERTRES:
        return m_nHeight;
    default:
        return 0;
    }
}

int CMemoryDC::SetMapMode(int nMode)
{
    const int old = m_nMapMode;
    m_nMapMode = nMode;
    // MM_TEXT resets both extents to 1:1; other modes keep the extents they had, and only
    // MM_ANISOTROPIC lets them be changed.
    if (nMode == MM_TEXT) {
        m_windowExt = {1, 1};
        m_viewportExt = {1, 1};
    }
    return old;
}

bool CMemoryDC::SetWindowExt(int cx, int cy)
{
    // A zero window extent is refused because ToDevice divides by it; a zero viewport extent would
    // squash every point onto one line.
    if (m_nMapMode != MM_ANISOTROPIC || cx == 0 || cy == 0)
        return false;
    m_windowExt = {cx, cy};
    return true;
}

bool CMemoryDC::SetViewportExt(int cx, int cy)
{
    if (m_nMapMode != MM_ANISOTROPIC || cx == 0 || cy == 0)
        return false;
    m_viewportExt = {cx, cy};
    return true;
}

void CMemoryDC::SetWindowOrg(int x, int y)
{
    m_windowOrg = {x, y};
}

void CMemoryDC::SetViewportOrg(int x, int y)
{
    m_viewportOrg = {x, y};
}

// device = (logical - window origin) * viewport extent / window extent + viewport origin. Example:
// window extent (100, 100), viewport extent (200, -200) and viewport origin (0, 200) map (25, 25)
// to (50, 150). The result stays a double, so rounding happens only once, where the pixels are
// drawn.
CMemoryDC::DPoint CMemoryDC::ToDevice(int x, int y) const
{
    const double sx = static_cast<double>(m_viewportExt.x) / m_windowExt.x;
    const double sy = static_cast<double>(m_viewportExt.y) / m_windowExt.y;
    return {(static_cast<double>(x) - m_windowOrg.x) * sx + m_viewportOrg.x,
            (static_cast<double>(y) - m_windowOrg.y) * sy + m_viewportOrg.y};
}

// A null array or a count of zero or less changes nothing.
void CMemoryDC::LPtoDP(POINT* pPoints, int nCount) const
{
    for (int i = 0; pPoints && i < nCount; ++i) {
        const DPoint d = ToDevice(pPoints[i].x, pPoints[i].y);
        pPoints[i] = {Round(d.x), Round(d.y)};
    }
}

COLORREF CMemoryDC::GetPixel(int x, int y) const
{
    // Row y, counted from the top, is stored at row height - 1 - y because the bits run bottom-up;
    // outside the bitmap the result is 0.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    const std::uint8_t* p =
        &m_bits[static_cast<std::size_t>(m_nHeight - 1 - y) * m_nStride + static_cast<std::size_t>(x) * 3];
    return RGB(p[2], p[1], p[0]);
}

void CMemoryDC::SetPixel(int x, int y, COLORREF colour)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    std::uint8_t* p =
        &m_bits[static_cast<std::size_t>(m_nHeight - 1 - y) * m_nStride + static_cast<std::size_t>(x) * 3];
    // Bytes are stored blue, green, red, in DIB order.
    p[0] = static_cast<std::uint8_t>(GetBValue(colour));
    p[1] = static_cast<std::uint8_t>(GetGValue(colour));
    p[2] = static_cast<std::uint8_t>(GetRValue(colour));
}

// The pen width is in logical units and is scaled only by the horizontal extent ratio; any width
// under half a pixel, 0 included, draws one pixel.
int CMemoryDC::PenWidthPixels() const
{
    const double sx = std::fabs(static_cast<double>(m_viewportExt.x) / m_windowExt.x);
    const double w = std::floor(m_pen.nWidth * sx + 0.5);
    if (w < 1.0)
        return 1;
    // Wider than the bitmap covers it anyway.
    return static_cast<int>(std::min(w, static_cast<double>(std::max(m_nWidth, m_nHeight) + 2)));
}

// Centres an nWidth square on the point, leaning up and left for even widths: width 4 at (10, 10)
// covers 9 to 12 on each axis. The loops are clipped to the bitmap before they run.
void CMemoryDC::Stamp(int x, int y, int nWidth, COLORREF colour)
{
    if (nWidth <= 1) {
        SetPixel(x, y, colour);
        return;
    }
    const int x0 = x - (nWidth - 1) / 2;
    const int y0 = y - (nWidth - 1) / 2;
    for (int j = std::max(0, y0); j < std::min(m_nHeight, y0 + nWidth); ++j)
        for (int i = std::max(0, x0); i < std::min(m_nWidth, x0 + nWidth); ++i)
            SetPixel(i, j, colour);
}

void CMemoryDC::StrokeLine(DPoint a, DPoint b)
{
    if ((m_pen.nStyle & 0xF) == PS_NULL)
        return;
    const int w = PenWidthPixels();

    // Clip to the bitmap and a pen's width around it (Liang-Barsky), so a
    // far-off line costs no more than one across the bitmap.
    const double margin = w + 2.0;
    const double xmin = -margin, xmax = m_nWidth + margin;
    const double ymin = -margin, ymax = m_nHeight + margin;
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - xmin, xmax - a.x, a.y - ymin, ymax - a.y};
    for (int k = 0; k < 4; ++k) {
        // A line parallel to this edge lies either wholly outside it (q < 0, nothing is drawn) or
        // is not limited by it at all.
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return;
            continue;
        }
        const double r = q[k] / p[k];
        // A negative p means the line enters through this edge, which raises t0; a positive p
        // means it leaves, which lowers t1. Example: x from -100 to 100 on a bitmap 50 wide with
        // margin 3 gives t0 = 97/200 and t1 = 153/200.
        if (p[k] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return;
    }
    int x0 = Round(a.x + t0 * dx), y0 = Round(a.y + t0 * dy);
    const int x1 = Round(a.x + t1 * dx), y1 = Round(a.y + t1 * dy);

    // Bresenham; like GDI the last pixel is not drawn.
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int ex = std::abs(x1 - x0), ey = -std::abs(y1 - y0);
    int err = ex + ey;
    while (x0 != x1 || y0 != y1) {
        Stamp(x0, y0, w, m_pen.colour);
        const int e2 = 2 * err;
        // err holds the error for the diagonal step. x steps when 2*err >= ey and y steps when
        // 2*err <= ex, and both may step together, so each move goes to one of the eight
        // neighbouring pixels.
        if (e2 >= ey) {
            err += ey;
            x0 += sx;
        }
        if (e2 <= ex) {
            err += ex;
            y0 += sy;
        }
    }
}

void CMemoryDC::StrokePath(const std::vector<DPoint>& points, bool bClosed)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        StrokeLine(points[i - 1], points[i]);
    // Closing needs at least three points; with two, the closing line would only retrace the first
    // one.
    if (bClosed && points.size() > 2)
        StrokeLine(points.back(), points.front());
}

void CMemoryDC::FillRect(DPoint a, DPoint b, COLORREF colour)
{
    // Pixels whose centres lie inside [left, right) x [top, bottom).
    const double l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    const double t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
    // The first pixel whose centre i + 0.5 is at least l is ceil(l - 0.5). Example: l = 2.0 and r
    // = 5.0 fill pixels 2, 3 and 4.
    const double x0 = std::max(0.0, std::ceil(l - 0.5));
    const double x1 = std::min(static_cast<double>(m_nWidth), std::ceil(r - 0.5));
    const double y0 = std::max(0.0, std::ceil(t - 0.5));
    const double y1 = std::min(static_cast<double>(m_nHeight), std::ceil(btm - 0.5));
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
            SetPixel(x, y, colour);
}

void CMemoryDC::FillEllipse(DPoint a, DPoint b, COLORREF colour)
{
    const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
    const double rx = std::fabs(b.x - a.x) / 2.0, ry = std::fabs(b.y - a.y) / 2.0;
    // A box with no width or no height fills nothing.
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const int x0 = static_cast<int>(std::max(0.0, std::floor(cx - rx)));
    const int x1 = static_cast<int>(std::min(static_cast<double>(m_nWidth), std::ceil(cx + rx)));
    const int y0 = static_cast<int>(std::max(0.0, std::floor(cy - ry)));
    const int y1 = static_cast<int>(std::min(static_cast<double>(m_nHeight), std::ceil(cy + ry)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The centre is scaled so that the ellipse becomes the unit circle; a pixel on or
            // inside that circle is filled.
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0)
                SetPixel(x, y, colour);
        }
    }
}

void CMemoryDC::StrokeEllipse(DPoint a, DPoint b)
{
    const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
    // The outline runs through the pixel centres just inside the box.
    const double rx = std::max(0.0, std::fabs(b.x - a.x) / 2.0 - 0.5);
    const double ry = std::max(0.0, std::fabs(b.y - a.y) / 2.0 - 0.5);
    // About two points per pixel of rx + ry, kept between 8 and 256: rx = ry = 10 gives 40 points.
    const int n = static_cast<int>(std::min(256.0, std::max(8.0, (rx + ry) * 2.0)));
    std::vector<DPoint> pts;
    pts.reserve(static_cast<std::size_t>(n));
    const double pi = 3.14159265358979;
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * pi * k / n;
        // Lines round to the nearest pixel; the centre of pixel i is i + 0.5.
        pts.push_back({cx + rx * std::cos(t) - 0.5, cy + ry * std::sin(t) - 0.5});
    }
    // A box at most one pixel across shrinks both radii to 0, so every point is the same and
    // StrokeLine would draw nothing between equal ends; a single stamp marks it instead.
    if (rx == 0.0 && ry == 0.0) {
        if ((m_pen.nStyle & 0xF) != PS_NULL)
            Stamp(Round(cx - 0.5), Round(cy - 0.5), PenWidthPixels(), m_pen.colour);
        return;
    }
    StrokePath(pts, true);
}

void CMemoryDC::FillPolygon(const std::vector<DPoint>& points, COLORREF colour)
{
    if (points.size() < 3)
        return;
    std::vector<double> xs;
    // Scans each row at its pixel centre yc. The half-open test counts a vertex shared by two
    // edges once, and it skips horizontal edges, which would otherwise divide by zero.
    for (int y = 0; y < m_nHeight; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const DPoint& p = points[i];
            const DPoint& q = points[(i + 1) % points.size()];
            if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y))
                xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        // Alternate filling: between the first and second crossing, ...
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // This uses the same centre rule as FillRect: crossings at 1.2 and 4.8 fill pixels 1
            // to 4.
            const double x0 = std::max(0.0, std::ceil(xs[k] - 0.5));
            const double x1 = std::min(static_cast<double>(m_nWidth), std::ceil(xs[k + 1] - 0.5));
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                SetPixel(x, y, colour);
        }
    }
}

bool CMemoryDC::PlayMetaFile(const CMetaFile& metafile)
{
    const std::vector<std::uint8_t>& bits = metafile.GetBits();
    const std::size_t n = bits.size();
    if (n < kHeaderBytes)
        return false;

    // The player keeps its own object table. A new object takes the lowest free slot, as metafile
    // object indexes are given out, so SELECTOBJECT and DELETEOBJECT can index the table directly.
    struct Object {
        enum Kind { Free, Pen, Brush, Other } kind = Free;
        CMemoryDC::Pen pen;
        CMemoryDC::Brush brush;
    };
    std::vector<Object> objects;
    auto newObject = [&objects](const Object& o) {
        for (Object& slot : objects) {
            if (slot.kind == Object::Free) {
                slot = o;
                return;
            }
        }
        if (objects.size() < kMaxObjects)
            objects.push_back(o);
    };

    std::size_t pos = kHeaderBytes;
    while (pos < n) {
        // A record is a 32-bit size in words, a 16-bit function and its parameters; fewer than 6
        // bytes left cannot hold one, so playback fails.
        if (n - pos < 6)
            return false;
        const std::uint32_t words = DWord(&bits[pos]);
        const unsigned function = Word(&bits[pos + 4]);
        // The size must cover the 3 header words and fit in the bytes left, which keeps every
        // parameter read below inside the record. Example: size 5 leaves count 2.
        if (words < 3 || words > (n - pos) / 2)
            return false;
        // Bytes after META_EOF are never read; reaching the end of the data without one also
        // returns true.
        if (function == META_EOF)
            return true;
        const std::uint8_t* params = &bits[pos + 6];
        const std::size_t count = words - 3;
        auto word = [params](std::size_t i) { return static_cast<unsigned>(Word(params + 2 * i)); };
        auto coord = [params](std::size_t i) { return static_cast<int>(static_cast<std::int16_t>(Word(params + 2 * i))); };
        // pos moves past the whole record before it is handled, so a short or unknown record still
        // leads on to the next one.
        pos += static_cast<std::size_t>(words) * 2;

        // Positional records store y before x (RECTANGLE stores bottom, right, top, left), so
        // their words are read from the end; polyline and polygon points are x then y.
        switch (function) {
        case META_SETWINDOWORG:
            if (count >= 2)
                SetWindowOrg(coord(1), coord(0));
            break;
        case META_SETWINDOWEXT:
            // This only takes effect once the DC is in MM_ANISOTROPIC, because SetWindowExt
            // refuses other modes; no record sets the viewport.
            if (count >= 2)
                SetWindowExt(coord(1), coord(0));
            break;
        case META_CREATEPENINDIRECT:
            if (count >= 5) {
                Object o;
                o.kind = Object::Pen;
                o.pen.nStyle = static_cast<int>(word(0));
                o.pen.nWidth = std::abs(coord(1));
                // The pen record holds a style, a width stored as a point (x, then an unused y)
                // and the colour in two words, so the colour sits at words 3 and 4; a negative
                // width counts as positive.
                o.pen.colour = Colour(word(3), word(4));
                newObject(o);
            }
            break;
        case META_CREATEBRUSHINDIRECT:
            if (count >= 3) {
                Object o;
                o.kind = Object::Brush;
                o.brush.nStyle = static_cast<int>(word(0));
                o.brush.colour = Colour(word(1), word(2));
                newObject(o);
            }
            break;
        case META_CREATEPALETTE:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEPATTERNBRUSH:
        case META_CREATEFONTINDIRECT:
        // These take up a slot, but selecting one leaves the current pen and brush unchanged.
        case META_CREATEREGION: {
            Object o;
            o.kind = Object::Other;
            newObject(o);
            break;
        }
        case META_SELECTOBJECT:
            // An index past the table, or one pointing at a freed slot, changes nothing.
            if (count >= 1 && word(0) < objects.size()) {
                const Object& o = objects[word(0)];
                if (o.kind == Object::Pen)
                    m_pen = o.pen;
                else if (o.kind == Object::Brush)
                    m_brush = o.brush;
            }
            break;
        case META_DELETEOBJECT:
            // The DC keeps its own copy of a selected pen or brush.
            if (count >= 1 && word(0) < objects.size())
                objects[word(0)].kind = Object::Free;
            break;
        case META_MOVETO:
            if (count >= 2)
                m_ptCurrent = {coord(1), coord(0)};
            break;
        case META_LINETO:
            if (count >= 2) {
                const POINT to{coord(1), coord(0)};
                // The line runs from the current position, which then moves to its end, so the
                // next LINETO carries on from there.
                StrokeLine(ToDevice(m_ptCurrent.x, m_ptCurrent.y), ToDevice(to.x, to.y));
                m_ptCurrent = to;
            }
            break;
        case META_POLYLINE:
        case META_POLYGON: {
            if (count < 1)
                break;
            const std::size_t points = word(0);
            // Each point takes two words after the count word, so 3 points need 7 parameter words.
            if (1 + 2 * points > count)
                break;   // more points than the record holds
            std::vector<DPoint> pts;
            pts.reserve(points);
            for (std::size_t i = 0; i < points; ++i)
                pts.push_back(ToDevice(coord(1 + 2 * i), coord(2 + 2 * i)));
            if (function == META_POLYGON) {
                // Only solid and hatched brushes fill, and a hatched brush fills solid in its
                // colour; any other style leaves the inside as it was. The outline is drawn after
                // the fill, so it ends up on top.
                if (m_brush.nStyle == BS_SOLID || m_brush.nStyle == BS_HATCHED)
                    FillPolygon(pts, m_brush.colour);
                StrokePath(pts, true);
            } else {
                StrokePath(pts, false);
            }
            break;
        }
        case META_RECTANGLE:
        case META_ELLIPSE: {
            if (count < 4)
                break;
            const DPoint a = ToDevice(coord(3), coord(2));   // left, top
            const DPoint b = ToDevice(coord(1), coord(0));   // right, bottom
            const bool bFill = m_brush.nStyle == BS_SOLID || m_brush.nStyle == BS_HATCHED;
            if (function == META_RECTANGLE) {
                if (bFill)
                    FillRect(a, b, m_brush.colour);
                // The outline lies inside the box: right and bottom edges
                // are excluded, as GDI draws them.
                const int l = Round(std::min(a.x, b.x)), r = Round(std::max(a.x, b.x)) - 1;
                const int t = Round(std::min(a.y, b.y)), btm = Round(std::max(a.y, b.y)) - 1;
                // Example: a box from 0 to 4 gives outline corners (0, 0) and (3, 3). A box one
                // pixel across shrinks to a point that StrokeLine would not draw, so it is
                // stamped.
                if (r >= l && btm >= t) {
                    const std::vector<DPoint> outline = {
                        {double(l), double(t)}, {double(r), double(t)},
                        {double(r), double(btm)}, {double(l), double(btm)}};
                    StrokePath(outline, true);
                    if (r == l && btm == t && (m_pen.nStyle & 0xF) != PS_NULL)
                        Stamp(l, t, PenWidthPixels(), m_pen.colour);
                }
            } else {
                if (bFill)
                    FillEllipse(a, b, m_brush.colour);
                StrokeEllipse(a, b);
            }
            break;
        }
        default:
            break;   // a record this player does not draw
        }
    }
    return true;
}
