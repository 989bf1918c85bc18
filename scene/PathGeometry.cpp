#include "scene/PathGeometry.h"

#include "data/DirSurveyPointSet.h"
#include "platform/odbc/DBException.h"

void CPathGeometry::Update(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                           bool bTexts)
{
    if (!Matches(points, mode, frame, bTexts)) {
        Read(points, mode, frame, bTexts);
        return;
    }
    // Where reading every row would leave the set: after the last row,
    // every member holding the last row.
    try {
        points.MoveLast();
        points.MoveNext();
    } catch (const CDBException&) {
        // Kept rows that were read to their end move without error.
    }
}

bool CPathGeometry::Matches(const CDirSurveyPointSet& points, PathMode mode,
                            const StationFrame& frame, bool bTexts) const
{
    const std::shared_ptr<const CSnapshot>& rows = points.GetKeptRows();
    return rows && m_key.rows.lock() == rows && m_key.nRows == rows->RowCount() &&
           points.IsOpen() && points.GetKeptRow() == 0 && !points.IsEOF() &&
           m_key.mode == mode && m_key.frame == frame && (m_key.bTexts || !bTexts);
}

const std::string& CPathGeometry::DepthText(std::size_t nStation) const
{
    static const std::string kNone;
    const std::size_t nText = nStation / 10;
    return nText < m_depthTexts.size() ? m_depthTexts[nText] : kNone;
}

std::size_t CPathGeometry::Bytes() const
{
    std::size_t n = m_points.capacity() * sizeof(PathPoint) +
                    m_segments.capacity() * sizeof(float) +
                    m_depthTexts.capacity() * sizeof(std::string);
    for (const std::string& text : m_depthTexts)
        n += text.capacity();
    return n;
}

void CPathGeometry::Clear()
{
    // The memory goes too: a path read again reserves what its rows need.
    m_key = Key();
    m_points = {};
    m_segments = {};
    m_depthTexts = {};
    m_end = PathEnd();
    m_bReadToEnd = false;
}

void CPathGeometry::Read(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                         bool bTexts)
{
    // Emptied but not given back: a walk that reads again every frame (rows
    // not kept) refills the same memory.
    m_key = Key();
    m_points.clear();
    m_segments.clear();
    m_depthTexts.clear();
    m_end = PathEnd();
    m_bReadToEnd = false;
    const std::shared_ptr<const CSnapshot> rows = points.GetKeptRows();
    const bool bFromFirstKeptRow = rows && points.IsOpen() && points.GetKeptRow() == 0;
    if (bFromFirstKeptRow) {
        m_points.reserve(rows->RowCount());
        m_segments.reserve(rows->RowCount() * 6);
    }

    std::size_t nRows = 0;
    double dFirstX = -1.0, dFirstZ = -1.0;
    PathPoint prev;
    bool bGap = false;   // a station before this one was left out
    try {
        // Moving fills only the numbers read here; the depth texts are
        // filled at the stations that carry one.
        CRecordset::CFieldSubset read(
            points, {&points.m_numMeasuredDepth.m_strText, &points.m_numTVDepth.m_strText,
                     &points.m_numDeviationN.m_strText, &points.m_numDeviationE.m_strText,
                     &points.m_numVerticalSection.m_strText});
        while (!points.IsEOF()) {
            // A number that could not be read is NaN: the station is left out.
            const StationNumbers station = ReadStation(points);
            const double md = station.dMD;
            const double tvd = station.dTVD;
            const double N = station.dNorth;
            const double E = station.dEast;
            ++nRows;
            if (!StationUsable(frame.dReach, station)) {
                // Not drawn, and not joined to its neighbours. Without a
                // measured depth it is never among the others in depth
                // order: a database sorts what is no number in a numeric
                // column (NULL, a text, NaN) before or after every number.
                bGap = true;
                points.MoveNext();
                continue;
            }

            const ScenePoint at = PlaceStation(frame, tvd, N, E);
            PathPoint cur;
            cur.md = md;
            cur.x = at.x;
            cur.y = at.y;
            cur.z = at.z;
            // The path starts at the first station not at (-1, -1).
            if (dFirstX == -1.0 && dFirstZ == -1.0) {
                dFirstX = cur.x;
                dFirstZ = cur.z;
                prev = cur;
            }
            if (bGap)
                prev = cur;
            bGap = false;
            m_segments.insert(m_segments.end(),
                              {static_cast<float>(prev.x), static_cast<float>(prev.y),
                               static_cast<float>(prev.z), static_cast<float>(cur.x),
                               static_cast<float>(cur.y), static_cast<float>(cur.z)});
            const std::size_t nStation = m_points.size();
            m_points.push_back(cur);
            if (bTexts && HasDepthText(nStation, mode)) {
                read.FillTexts({&points.m_numMeasuredDepth.m_strText,
                                &points.m_numTVDepth.m_strText});
                m_depthTexts.resize(nStation / 10 + 1);
                // As the database displays the depths: the digits beyond its
                // 15 are a computed depth's binary noise.
                m_depthTexts[nStation / 10] =
                    CNumField::DisplayText(points.m_numMeasuredDepth.m_strText) + "MD," +
                    CNumField::DisplayText(points.m_numTVDepth.m_strText) + "TVD";
            }

            prev = cur;
            m_end.dNorth = N;
            m_end.dEast = E;
            m_end.dVertSection = points.m_numVerticalSection.GetValue(0.0);
            points.MoveNext();
        }
        m_bReadToEnd = true;
    } catch (const CDBException&) {
        // Reading ends here; what follows uses the last station placed.
    }

    if (bFromFirstKeptRow && m_bReadToEnd && points.GetKeptRows() == rows) {
        m_key.rows = rows;
        m_key.nRows = nRows;
        m_key.mode = mode;
        m_key.frame = frame;
        m_key.bTexts = bTexts;
    }
}
