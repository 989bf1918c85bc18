// Lithology column, lithology strip and rock-symbol textures of the primary
// well. Read once per New Survey; placed at New Survey and again when the
// depth datum or the well's stations change; drawn in every viewport but
// the plan.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/LithologyRows.h"
#include "platform/metafile/DibFile.h"
#include "platform/metafile/MemoryDC.h"
#include "scene/LithInterval.h"
#include "scene/SymbolMetafile.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <stdexcept>

namespace {

constexpr int kSymbolWidth = 64;
constexpr int kSymbolHeight = 16;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::size_t kMetafileHeader = 18;
constexpr double kPi = 3.1415926535;

// Windows drops trailing blanks and dots from a file name when it opens a
// file; a fixed-width FILENAME column hands names over blank-padded.
std::string WindowsFileName(std::string name)
{
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    return name;
}

// A FILENAME from the database names a metafile in the symbol folder and,
// with ".bmp" appended, a bitmap in the current folder. Only a plain file
// name may do either, so the database cannot reach outside those folders.
bool IsPlainFileName(const std::string& name)
{
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return !WindowsFileName(name).empty();   // not "", ".", ".."
}

std::string LowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The first texture whose file name holds the symbol name.
int FindTexture(const std::vector<std::unique_ptr<SymbolTexture>>& textures,
                const std::string& strSymbol)
{
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] && textures[i]->m_strFile.find(strSymbol) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

void SetSymbolTextureParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Loads a symbol bitmap into the bound texture; nothing when the file
// cannot be read.
void UploadSymbolBitmap(const std::string& strBitmap)
{
    CDibImage image;
    if (!LoadDibFile(strBitmap, image))
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.nWidth, image.nHeight, 0, GL_BGR_EXT,
                 GL_UNSIGNED_BYTE, image.bits.data());
}

std::uint16_t Word(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::unique_ptr<CMetaFile> LoadPlaceableMetafile(const std::string& strPath, int* pnInch,
                                                 int* pnWidth, int* pnHeight, CMemoryDC* pDC)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return nullptr;
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    if (length < 0)
        return nullptr;

    unsigned char head[kPlaceableHeader + kMetafileHeader];
    if (!file.read(reinterpret_cast<char*>(head), sizeof(head)))
        return nullptr;
    const std::uint32_t key = Word(head) | (static_cast<std::uint32_t>(Word(head + 2)) << 16);
    if (key != kPlaceableKey)
        return nullptr;
    const int right = static_cast<std::int16_t>(Word(head + 10));
    const int bottom = static_cast<std::int16_t>(Word(head + 12));
    const int inch = Word(head + 14);
    // Without units per inch the picture has no size.
    if (inch == 0)
        return nullptr;
    const unsigned char* mh = head + kPlaceableHeader;
    const std::uint64_t words = Word(mh + 6) | (static_cast<std::uint64_t>(Word(mh + 8)) << 16);
    const std::uint64_t bytes = words * 2;
    // A size beyond the file is a short read: refused before allocating.
    if (bytes > static_cast<std::uint64_t>(length) - kPlaceableHeader)
        return nullptr;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    file.seekg(static_cast<std::streamoff>(kPlaceableHeader), std::ios::beg);
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return nullptr;
    std::unique_ptr<CMetaFile> metafile = SetMetaFileBitsEx(data.size(), data.data());
    if (!metafile)
        return nullptr;

    if (pnInch)
        *pnInch = inch;
    if (pnWidth)
        *pnWidth = right;
    if (pnHeight)
        *pnHeight = bottom;
    if (pDC) {
        pDC->SetMapMode(MM_TEXT);
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(right, bottom);
        const double px = std::ceil(static_cast<double>(pDC->GetDeviceCaps(LOGPIXELSX)) * right / inch);
        const double py = std::ceil(static_cast<double>(pDC->GetDeviceCaps(LOGPIXELSY)) * bottom / inch);
        pDC->SetViewportExt(static_cast<int>(px), static_cast<int>(py));
    }
    return metafile;
}

void CExtOpenGl::LoadLithology(CGLWindow* pView)
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0] || !m_arrSurveys[0]->m_pPointSet || !pView)
        return;
    m_mapSymbolFiles.clear();
    ClearLithology();

    CDirSurveyPointSet* pPoints = m_arrSurveys[0]->m_pPointSet.get();
    const std::string strUWI = pPoints->m_strUWI;
    CDatabase* pDatabase = pPoints->m_pDatabase;
    LithologyRead& read = m_lithologyRead;

    // What was read before a database error stays.
    const RowsRead<LithologyRow> rows = ReadLithology(pDatabase, strUWI);
    bool bColumnSymbols = true;
    std::set<std::string> columnSymbols;
    for (const LithologyRow& row : rows.rows) {
        // An interval without its two depths has no place in the column or
        // the strip.
        if (std::isnan(row.dTopDepth) || std::isnan(row.dBaseDepth))
            continue;
        LithRow lith;
        lith.dTopMD = row.dTopDepth;
        lith.dBaseMD = row.dBaseDepth;
        if (bColumnSymbols) {
            try {
                lith.strColumnSymbol = FindRockSymbol(pDatabase, LowerCase(row.strRock)).strFile;
                columnSymbols.insert(lith.strColumnSymbol);
                ++read.nColumnRows;
            } catch (const CDBException&) {
                // A symbol that cannot be looked up ends the column there.
                bColumnSymbols = false;
            }
        }
        std::string strRock = row.strRock;
        lith.strStripSymbol = LookupSymbolFile(strRock);
        read.rows.push_back(std::move(lith));
    }

    // A texture for every symbol the column may come to show, whatever the
    // datum then: placing the column never makes one.
    read.bStrip = rows.bOpened;
    for (const std::string& strFile : columnSymbols) {
        if (!IsPlainFileName(strFile))
            continue;
        // A screen-compatible DC measures the picture in pixels.
        CMemoryDC screen(1, 1);
        int nInch = 0, nWidth = 0, nHeight = 0;
        std::unique_ptr<CMetaFile> metafile = LoadPlaceableMetafile(
            m_strAppDir + "symbol/" + WindowsFileName(strFile), &nInch, &nWidth, &nHeight, &screen);
        if (!metafile)
            continue;
        POINT size{nWidth, nHeight};
        screen.LPtoDP(&size, 1);

        CMemoryDC dc(kSymbolWidth, kSymbolHeight);
        dc.SetMapMode(MM_TEXT);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(size.x, size.y);
        dc.SetViewportExt(kSymbolWidth, kSymbolHeight);
        dc.PlayMetaFile(*metafile);

        const std::string strBitmap = strFile + ".bmp";
        const std::vector<std::uint8_t> dib = PackDib24(dc);
        // A bitmap that cannot be written ends the making of symbols, and
        // no strip is shown.
        if (dib.empty() || !WriteDibFile(strBitmap, dib)) {
            read.bStrip = false;
            break;
        }
        read.textures[strFile] = MakeSymbolTexture(strBitmap);
    }

    PlaceLithology();
}

void CExtOpenGl::PlaceLithology()
{
    m_arrLithColumn.clear();
    m_arrLithStrip.clear();
    m_mapSymbolFiles.clear();
    m_arrSymbolTextures.clear();
    m_arrTextureNames.clear();
    LithologyRead& read = m_lithologyRead;
    read.fPlacedDatum = m_fMaxTVD;
    if (read.rows.empty())
        return;

    // The rows come in depth order: the column ends above the first
    // interval whose top lies below the datum.
    const double dDatum = m_fMaxTVD;
    CStationLookups lookups(*this);
    for (std::size_t i = 0; i < read.nColumnRows; ++i) {
        const LithRow& row = read.rows[i];
        auto interval = std::make_unique<LithInterval>();
        interval->m_numTop.SetDecimals(2);
        interval->m_numBase.SetDecimals(2);
        interval->m_numTop.SetValue(MdToTvd(row.dTopMD));
        if (dDatum - interval->m_numTop.m_dValue < 0)
            break;
        interval->m_numBase.SetValue(MdToTvd(row.dBaseMD));
        interval->m_strSymbol = row.strColumnSymbol;
        m_mapSymbolFiles[row.strColumnSymbol] = row.strColumnSymbol;
        m_arrLithColumn.push_back(std::move(interval));
    }
    // The textures of the column's symbols, in the order of their names.
    for (const auto& entry : m_mapSymbolFiles) {
        const auto made = read.textures.find(entry.first);
        if (made == read.textures.end())
            continue;
        auto texture = std::make_unique<SymbolTexture>();
        texture->m_strFile = entry.first;
        m_arrSymbolTextures.push_back(std::move(texture));
        m_arrTextureNames.push_back(made->second);
    }
    LoadLithologyStrip();
}

void CExtOpenGl::LoadLithologyStrip()
{
    m_arrLithStrip.clear();
    if (!m_lithologyRead.bStrip)
        return;
    CStationLookups lookups(*this);
    for (const LithRow& row : m_lithologyRead.rows) {
        const double dTop = InterpolateDepth(row.dTopMD);
        const double dBase = InterpolateDepth(row.dBaseMD);
        if (dTop <= 0.0 && dBase <= 0.0)
            continue;
        auto interval = std::make_unique<LithInterval>();
        interval->m_numTop.SetDecimals(2);
        interval->m_numBase.SetDecimals(2);
        interval->m_numTop.SetValue(dTop);
        interval->m_numBase.SetValue(dBase);
        interval->m_strSymbol = row.strStripSymbol;
        m_arrLithStrip.push_back(std::move(interval));
    }
}

std::string CExtOpenGl::LookupSymbolFile(std::string& strRock)
{
    std::string strFile;
    if (m_arrSurveys.empty() || !m_arrSurveys[0] || !m_arrSurveys[0]->m_pPointSet)
        return strFile;
    try {
        const RockSymbol symbol = FindRockSymbol(m_arrSurveys[0]->m_pPointSet->m_pDatabase, strRock);
        strRock = symbol.strShortForm;
        strFile = symbol.strFile;
    } catch (const CDBException&) {
    }
    return strFile;
}

void CExtOpenGl::LoadSymbolTexture(const std::string& strBitmap)
{
    // The slot keeps the names parallel with the symbol list.
    m_arrTextureNames.push_back(MakeSymbolTexture(strBitmap));
}

unsigned int CExtOpenGl::MakeSymbolTexture(const std::string& strBitmap)
{
    // Without a current context there is nothing to make the texture in.
    GLuint name = 0;
    if (GLGetCurrentContext()) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        SetSymbolTextureParameters();
        UploadSymbolBitmap(strBitmap);
    }
    return name;
}

bool CExtOpenGl::BindSymbolTexture(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrTextureNames.size()))
        throw std::out_of_range("symbol texture index out of range");
    glBindTexture(GL_TEXTURE_2D, m_arrTextureNames[static_cast<std::size_t>(nIndex)]);
    SetSymbolTextureParameters();
    // The off-screen context of a screenshot does not share the window's
    // textures: the bitmap is loaded again for it.
    if (m_bScreenshot && nIndex < static_cast<int>(m_arrSymbolTextures.size()))
        UploadSymbolBitmap(m_arrSymbolTextures[static_cast<std::size_t>(nIndex)]->m_strFile + ".bmp");
    return true;
}

void CExtOpenGl::DrawLithologyColumn()
{
    if (IsPlanViewport(m_nViewType, m_nProjectionMode, false))
        return;
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    const CGL_Surveys& survey = *m_arrSurveys[0];
    const double x0 = survey.m_dblOriginX;
    const double z0 = survey.m_dblOriginZ;
    const double a = survey.m_dblVertSectionPlane * kPi / 180.0;
    const double dDatum = m_fMaxTVD;

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    for (const auto& interval : m_arrLithColumn) {
        const int nTexture = FindTexture(m_arrSymbolTextures, interval->m_strSymbol);
        if (nTexture < 0)
            continue;
        BindSymbolTexture(nTexture);
        const double top = interval->m_numTop.m_dValue;
        const double base = interval->m_numBase.m_dValue;
        DrawLithologyBox(static_cast<float>(dDatum - top), static_cast<float>(base - top));
    }
    for (const auto& interval : m_arrLithStrip) {
        const int nTexture = FindTexture(m_arrSymbolTextures, interval->m_strSymbol);
        if (nTexture < 0)
            continue;
        BindSymbolTexture(nTexture);
        const double top = interval->m_numTop.m_dValue;
        const double base = interval->m_numBase.m_dValue;
        DrawLithologyStrip(x0 + top * std::sin(a), z0 - top * std::cos(a), base - top);
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void CExtOpenGl::DrawLithologyBox(float fDepth, float fThickness)
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    const CGL_Surveys& survey = *m_arrSurveys[0];
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColor4f(1.0f, 1.0f, 1.0f, m_flOpacity);

    const double s = static_cast<unsigned>(m_nColumnSize);
    const double cx = m_flLithEW + survey.m_dblOriginX;
    const double cz = survey.m_dblOriginZ - m_flLithNS;
    // From its top, fDepth above the datum, down fThickness: heights as
    // every depth is mapped.
    const double dTop = static_cast<double>(m_fMaxTVD) - fDepth;
    const double yt = DepthHeight(dTop);
    const double yb = DepthHeight(dTop + fThickness);
    const double x1 = cx - s, x2 = cx + s, z1 = cz - s, z2 = cz + s;

    glBegin(GL_QUADS);
    // Top face.
    glTexCoord2f(1, 1); glVertex3d(x1, yt, z1);
    glTexCoord2f(1, 0); glVertex3d(x2, yt, z1);
    glTexCoord2f(0, 0); glVertex3d(x2, yt, z2);
    glTexCoord2f(0, 1); glVertex3d(x1, yt, z2);
    // Sides x1 and x2, along z.
    for (double x : {x1, x2}) {
        glTexCoord2f(1, 1); glVertex3d(x, yt, z1);
        glTexCoord2f(1, 0); glVertex3d(x, yt, z2);
        glTexCoord2f(0, 0); glVertex3d(x, yb, z2);
        glTexCoord2f(0, 1); glVertex3d(x, yb, z1);
    }
    // Sides z1 and z2, along x.
    for (double z : {z1, z2}) {
        glTexCoord2f(1, 1); glVertex3d(x1, yt, z);
        glTexCoord2f(1, 0); glVertex3d(x2, yt, z);
        glTexCoord2f(0, 0); glVertex3d(x2, yb, z);
        glTexCoord2f(0, 1); glVertex3d(x1, yb, z);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void CExtOpenGl::DrawLithologyStrip(double x, double z, double dLength)
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    const CGL_Surveys& survey = *m_arrSurveys[0];
    const double a = survey.m_dblVertSectionPlane * kPi / 180.0;
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColor4f(1.0f, 1.0f, 1.0f, m_flOpacity);

    const double m = 2.0 * static_cast<unsigned>(m_nColumnSize);
    const double L = dLength;
    glPushMatrix();
    glTranslated(x + std::cos(a) * m_flLithEW, 0.0, z + std::sin(a) * m_flLithNS);
    glRotated(180.0 - survey.m_dblVertSectionPlane, 0.0, 1.0, 0.0);
    glBegin(GL_QUADS);
    // Start face.
    glTexCoord2f(1, 1); glVertex3d(0, 0, 0);
    glTexCoord2f(1, 0); glVertex3d(0, m, 0);
    glTexCoord2f(0, 0); glVertex3d(m, m, 0);
    glTexCoord2f(0, 1); glVertex3d(m, 0, 0);
    // Side x = m.
    glTexCoord2f(1, 1); glVertex3d(m, 0, 0);
    glTexCoord2f(1, 0); glVertex3d(m, m, 0);
    glTexCoord2f(0, 0); glVertex3d(m, m, L);
    glTexCoord2f(0, 1); glVertex3d(m, 0, L);
    // Side x = 0.
    glTexCoord2f(1, 1); glVertex3d(0, 0, 0);
    glTexCoord2f(1, 0); glVertex3d(0, m, 0);
    glTexCoord2f(0, 0); glVertex3d(0, m, L);
    glTexCoord2f(0, 1); glVertex3d(0, 0, L);
    // Top.
    glTexCoord2f(1, 1); glVertex3d(0, m, 0);
    glTexCoord2f(1, 0); glVertex3d(m, m, 0);
    glTexCoord2f(0, 0); glVertex3d(m, m, L);
    glTexCoord2f(0, 1); glVertex3d(0, m, L);
    // Bottom.
    glTexCoord2f(1, 1); glVertex3d(0, 0, 0);
    glTexCoord2f(1, 0); glVertex3d(m, 0, 0);
    glTexCoord2f(0, 0); glVertex3d(m, 0, L);
    glTexCoord2f(0, 1); glVertex3d(0, 0, L);
    glEnd();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

void CExtOpenGl::ClearLithology()
{
    // The texture names belong to the window's context; they are deleted
    // only while it is current (not after it is gone). The column's list
    // names textures of the rows read, or others of its own.
    if (m_hRC && GLGetCurrentContext() == m_hRC.get()) {
        std::set<GLuint> names(m_arrTextureNames.begin(), m_arrTextureNames.end());
        for (const auto& made : m_lithologyRead.textures)
            names.insert(made.second);
        for (GLuint name : names) {
            if (name != 0)
                glDeleteTextures(1, &name);
        }
    }
    m_arrLithColumn.clear();
    m_arrLithStrip.clear();
    m_arrSymbolTextures.clear();
    m_arrTextureNames.clear();
    m_lithologyRead = LithologyRead();
}
