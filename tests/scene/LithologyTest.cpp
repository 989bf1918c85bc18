// Lithology column, strip and rock symbols: the placeable-metafile reader,
// loading from the well database into the engine's lists, the symbol
// bitmaps and textures, and the column and strip rendered off-screen.
#include "tests/scene/LithologyFixture.h"
#include "tests/support/CurrentFolder.h"

#include "platform/metafile/DibFile.h"
#include "scene/LithInterval.h"
#include "scene/StationPlacement.h"
#include "scene/SymbolMetafile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

using lithtest::Camera;
using lithtest::MakeTempDir;
using lithtest::ProgramFolder;
using lithtest::ReadAll;
using lithtest::Scene;
using lithtest::WriteAll;
using tvtest::CurrentFolder;
using tvtest::Value;

namespace {

const std::string kUWI = "100061505910W500";

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A 64 x 16 symbol bitmap of one colour.
void WriteSolidBitmap(const std::string& path, COLORREF colour)
{
    CMemoryDC dc(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            dc.SetPixel(x, y, colour);
    ASSERT_TRUE(WriteDibFile(path, PackDib24(dc)));
}

std::unique_ptr<LithInterval> Interval(double top, double base, const std::string& symbol)
{
    auto iv = std::make_unique<LithInterval>();
    iv->m_numTop.SetDecimals(2);
    iv->m_numBase.SetDecimals(2);
    iv->m_numTop.SetValue(top);
    iv->m_numBase.SetValue(base);
    iv->m_strSymbol = symbol;
    return iv;
}

// The engine's lithology lists hold what was loaded from the database.
struct Row {
    double top, base;
    const char* rock;
    Value modifier;
};

} // namespace

TEST(PlaceableMetafile, ReadsDemoSymbolAndRefusesDamagedFiles)
{
    const std::string demo = std::string(TOLVANE_SYMBOL_DIR) + "/shale.wmf";
    int inch = 0, w = 0, h = 0;
    CMemoryDC dc(1, 1);
    auto mf = LoadPlaceableMetafile(demo, &inch, &w, &h, &dc);
    ASSERT_TRUE(mf);
    EXPECT_EQ(inch, 1440);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 160);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    // 640 and 160 units at 1440 a inch are 42.7 and 10.7 pixels at 96 dpi.
    POINT size{w, h};
    dc.LPtoDP(&size, 1);
    EXPECT_EQ(size.x, 43);
    EXPECT_EQ(size.y, 11);
    EXPECT_TRUE(LoadPlaceableMetafile(demo, &inch, &w, &h));

    const auto good = ReadAll(demo);
    ASSERT_GT(good.size(), 40u);
    const std::string dir = MakeTempDir("wmf");
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> patch;
        std::size_t keep;   // bytes kept; 0 for all
    };
    const std::vector<Case> cases = {
        {"truncated placeable header", 0, {}, 21},
        {"truncated metafile header", 0, {}, 39},
        {"wrong key", 0, {0xD7, 0xCD, 0xC6, 0x9B}, 0},
        {"no units per inch", 14, {0, 0}, 0},
        {"size beyond the file", 22 + 6, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
        {"size beyond the file by one word", 22 + 6, {}, good.size() - 2},
        {"size smaller than the header", 22 + 6, {4, 0, 0, 0}, 0},
        {"not a metafile header", 22 + 2, {7, 0}, 0},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        for (std::size_t i = 0; i < c.patch.size(); ++i)
            bytes[c.at + i] = c.patch[i];
        if (c.keep)
            bytes.resize(c.keep);
        const std::string path = dir + "/bad.wmf";
        WriteAll(path, bytes);
        EXPECT_FALSE(LoadPlaceableMetafile(path, &inch, &w, &h, &dc)) << c.what;
    }
    EXPECT_FALSE(LoadPlaceableMetafile(dir + "/missing.wmf", &inch, &w, &h));
    EXPECT_FALSE(LoadPlaceableMetafile(dir, &inch, &w, &h));   // a folder
}

// Loading at New Survey: the column by true vertical depth up to the datum,
// the strip by vertical section, one bitmap and texture per symbol file.
TEST(Lithology, LoadsColumnStripSymbolsAndTextures)
{
    Scene scene;
    ASSERT_TRUE(scene.db) << scene.whyNot;
    ASSERT_TRUE(scene.bWindow);
    tvtest::TestDatabase& db = *scene.db;
    db.InsertWellWithSurvey(kUWI, "Carson", lithtest::SlantWell(3000));

    const std::vector<Row> rows = {
        {50, 80, "ss", std::nullopt},       // in the first interval: no vertical section
        {150, 300, "SS", "f gr"},           // capitals: found lower-cased, not as stored
        {300, 500, "sh", "m gy"},           // through a reference
        {500, 800, "sh", std::nullopt},     // the same symbol as the row before
        {800, 1000, "coal", std::nullopt},  // a blank-padded file name, read trimmed
        {1000, 1200, "xx", std::nullopt},   // no symbol
        {1200, 1400, "evil", std::nullopt}, // a file name that climbs out
        {2600, 2800, "ss", std::nullopt},   // below the datum: the column ends
    };
    for (const Row& r : rows) {
        db.InsertRow("QX_LITH_MAJOR_ROCK_TYPE",
                     {{"UWI", kUWI},
                      {"LITH_LOG_ID", std::string("CUTTINGS")},
                      {"TOP_DEPTH", std::to_string(r.top)},
                      {"BASE_DEPTH", std::to_string(r.base)},
                      {"MAJOR_ROCK_TYPE", std::string(r.rock)},
                      {"ROCK_MODIFIER", r.modifier}});
    }
    db.InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", std::string("OTHER")},
                                             {"TOP_DEPTH", std::string("100")},
                                             {"BASE_DEPTH", std::string("200")},
                                             {"MAJOR_ROCK_TYPE", std::string("ss")}});
    auto symbol = [&](const char* shortForm, const char* file) {
        db.InsertRow("QX_SYMBOL", {{"SHORT_FORM", std::string(shortForm)},
                                   {"CATEGORY", std::string("rock")},
                                   {"FILENAME", std::string(file)}});
    };
    symbol("ss", "sandstone.wmf");
    symbol("sh", "shale.wmf");
    symbol("coal", "coal.wmf   ");
    symbol("evil", "../evil.wmf");
    db.InsertRow("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", std::string("sh m gy")},
                                         {"REF_CATEGORY", std::string("rock")},
                                         {"CATEGORY", std::string("rock")},
                                         {"SHORT_FORM", std::string("sh")}});
    db.InsertRow("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", std::string("ss f gr")},
                                         {"REF_CATEGORY", std::string("rock")},
                                         {"CATEGORY", std::string("rock")},
                                         {"SHORT_FORM", std::string("ss")}});

    const std::string appDir = ProgramFolder("app", {"sandstone.wmf", "shale.wmf", "coal.wmf"});
    WriteAll(appDir + "/evil.wmf", ReadAll(std::string(TOLVANE_SYMBOL_DIR) + "/shale.wmf"));
    const std::string cwd = appDir + "/work";
    CurrentFolder inCwd(cwd);
    ASSERT_TRUE(inCwd.Ok());

    CExtOpenGl& gl = *scene.engine;
    gl.m_strAppDir = appDir + "/";
    gl.m_fMaxTVD = 2000.0f;
    scene.OpenWell(kUWI);
    ASSERT_DOUBLE_EQ(gl.MdToTvd(500.0), 400.0) << "depth interpolation over the stations";
    gl.LoadLithology(scene.wnd.get());

    // Column: TVD is 0.8 of MD; the row at 2600 (TVD 2080) lies below the datum.
    struct Expect {
        double top, base;
        const char* symbol;
    };
    const std::vector<Expect> column = {
        {40, 64, "sandstone.wmf"}, {120, 240, "sandstone.wmf"}, {240, 400, "shale.wmf"},
        {400, 640, "shale.wmf"},   {640, 800, "coal.wmf"},  {800, 960, ""},
        {960, 1120, "../evil.wmf"},
    };
    ASSERT_EQ(gl.m_arrLithColumn.size(), column.size());
    for (std::size_t i = 0; i < column.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(gl.m_arrLithColumn[i]->m_numTop.m_dValue, column[i].top);
        EXPECT_DOUBLE_EQ(gl.m_arrLithColumn[i]->m_numBase.m_dValue, column[i].base);
        EXPECT_EQ(gl.m_arrLithColumn[i]->m_strSymbol, column[i].symbol);
    }

    // Strip: vertical section 0.6 of MD; the first row has none and is
    // dropped; rock names are looked up as stored.
    const std::vector<Expect> strip = {
        {90, 180, ""},        {180, 300, "shale.wmf"},     {300, 480, "shale.wmf"},
        {480, 600, "coal.wmf"}, {600, 720, ""},         {720, 840, "../evil.wmf"},
        {1560, 1680, "sandstone.wmf"},
    };
    ASSERT_EQ(gl.m_arrLithStrip.size(), strip.size());
    for (std::size_t i = 0; i < strip.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(gl.m_arrLithStrip[i]->m_numTop.m_dValue, strip[i].top);
        EXPECT_DOUBLE_EQ(gl.m_arrLithStrip[i]->m_numBase.m_dValue, strip[i].base);
        EXPECT_EQ(gl.m_arrLithStrip[i]->m_strSymbol, strip[i].symbol);
    }

    // One bitmap and one texture per readable symbol file; the name that
    // climbs out of the symbol folder makes neither.
    ASSERT_EQ(gl.m_arrSymbolTextures.size(), 3u);
    ASSERT_EQ(gl.m_arrTextureNames.size(), 3u);
    EXPECT_EQ(gl.m_arrSymbolTextures[0]->m_strFile, "coal.wmf");
    EXPECT_EQ(gl.m_arrSymbolTextures[1]->m_strFile, "sandstone.wmf");
    EXPECT_EQ(gl.m_arrSymbolTextures[2]->m_strFile, "shale.wmf");
    EXPECT_FALSE(Exists(appDir + "/evil.wmf.bmp"));
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string file = gl.m_arrSymbolTextures[i]->m_strFile + ".bmp";
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadAll(cwd + "/" + file).size(), 3126u);
        CDibImage image;
        ASSERT_TRUE(LoadDibFile(file, image));

        // The texture holds the bitmap's pixels.
        ASSERT_NE(gl.m_arrTextureNames[i], 0u);
        glBindTexture(GL_TEXTURE_2D, gl.m_arrTextureNames[i]);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 16);
        std::vector<std::uint8_t> texels(image.bits.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_EQ(texels, image.bits);
    }
    // The coal bitmap shows coal: its rock colour in the picture's corner.
    CDibImage coal;
    ASSERT_TRUE(LoadDibFile("coal.wmf.bmp", coal));
    EXPECT_EQ(coal.bits[(15 * 192) + 0], 20);

    // Without a window nothing is loaded and the lists stay.
    gl.LoadLithology(nullptr);
    EXPECT_EQ(gl.m_arrLithColumn.size(), column.size());
    EXPECT_EQ(gl.m_arrSymbolTextures.size(), 3u);
}

// A column box stands beside the wellhead from the top's height to the
// base's, 2 x m_nColumnSize wide; nothing is drawn in the plan views.
TEST(Lithology, ColumnBoxWhereTheDepthsPutIt)
{
    constexpr int kSide = 200;
    Scene scene(kSide);
    ASSERT_TRUE(scene.bWindow);
    const std::string dir = MakeTempDir("column");
    WriteSolidBitmap(dir + "/solid.bmp", RGB(200, 100, 40));

    CExtOpenGl& gl = *scene.engine;
    CGL_Surveys* s0 = gl.AddSurvey(nullptr, nullptr);
    s0->m_dblOriginX = 100.0;
    s0->m_dblOriginZ = 0.0;
    gl.m_fMaxTVD = 500.0f;
    gl.m_flLithEW = 10.0f;
    gl.m_flLithNS = 10.0f;
    gl.m_nColumnSize = 20;
    gl.m_flOpacity = 1.0f;
    gl.m_arrSymbolTextures.push_back(std::make_unique<SymbolTexture>(SymbolTexture{dir + "/solid"}));
    gl.LoadSymbolTexture(dir + "/solid.bmp");
    gl.m_arrLithColumn.push_back(Interval(100, 200, "solid"));

    struct Case {
        int viewType, projection;
        double vscale;
        bool drawn;
    };
    const Case cases[] = {
        {3, 12, 1.0, true}, {5, 14, 1.0, true}, {2, 18, 2.0, true},
        {1, 16, 1.0, false}, {5, 16, 1.0, false},
    };
    // From the south: box x from 90 to 130 (centre 100 + 10), height
    // (500 - 100) x vscale + 20 down by 100 x vscale.
    const Camera cam{-400.0, 600.0, -2.5, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewType << " mode " << c.projection
                                        << " vscale " << c.vscale);
        gl.m_nViewType = c.viewType;
        gl.m_nProjectionMode = c.projection;
        gl.m_dblVscale = c.vscale;
        lithtest::Clear();
        cam.Apply(kSide);
        gl.DrawLithologyColumn();
        glFinish();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

        const double yt = 400.0 * c.vscale + 20.0, yb = yt - 100.0 * c.vscale;
        auto at = [&](double x, double y) {
            const POINT p = cam.Pixel(kSide, x, y);
            return scene.wnd->GetPixel(p.x, p.y);
        };
        const COLORREF inside = at(110.0, (yt + yb) / 2.0);
        if (c.drawn)
            EXPECT_TRUE(lithtest::Near(inside, 200, 100, 40)) << std::hex << inside;
        else
            EXPECT_EQ(inside, 0u);
        EXPECT_EQ(at(110.0, yt + 20.0), 0u);
        EXPECT_EQ(at(110.0, yb - 20.0), 0u);
        EXPECT_EQ(at(70.0, (yt + yb) / 2.0), 0u);
        EXPECT_EQ(at(150.0, (yt + yb) / 2.0), 0u);
        if (c.drawn) {
            EXPECT_TRUE(lithtest::Near(at(92.0, (yt + yb) / 2.0), 200, 100, 40));
            EXPECT_TRUE(lithtest::Near(at(128.0, (yt + yb) / 2.0), 200, 100, 40));
        }
    }

    // Seen from above only the top face covers the box: translucent at the
    // opacity, over the black background.
    gl.m_flOpacity = 0.5f;
    gl.m_dblVscale = 1.0;
    gl.m_nViewType = 2;
    gl.m_nProjectionMode = 18;
    const Camera top{-400.0, 600.0, 500.0, true};
    lithtest::Clear();
    top.Apply(kSide);
    gl.DrawLithologyColumn();
    glFinish();
    // Centre (110, -10), 20 either side.
    const POINT p = top.Pixel(kSide, 110.0, -10.0);
    EXPECT_TRUE(lithtest::Near(scene.wnd->GetPixel(p.x, p.y), 100, 50, 20))
        << std::hex << scene.wnd->GetPixel(p.x, p.y);
    const POINT q = top.Pixel(kSide, 110.0, 40.0);
    EXPECT_EQ(scene.wnd->GetPixel(q.x, q.y), 0u);

    // A screenshot's own context does not share the window's textures:
    // the symbol comes from its bitmap file again.
    COffscreenGLWindow shot(kSide, kSide);
    ASSERT_TRUE(shot.SetPixelFormat(GLPixelFormat()));
    auto rc = shot.CreateContext();
    ASSERT_TRUE(rc && rc->MakeCurrent());
    gl.m_bScreenshot = 1;
    lithtest::Clear();
    top.Apply(kSide);
    gl.DrawLithologyColumn();
    glFinish();
    gl.m_bScreenshot = 0;
    EXPECT_TRUE(lithtest::Near(shot.GetPixel(p.x, p.y), 100, 50, 20)) << std::hex << shot.GetPixel(p.x, p.y);
    GLMakeNoneCurrent();
    rc.reset();
    ASSERT_TRUE(gl.m_hRC->MakeCurrent());
}

// The strip lies on the floor along the vertical-section azimuth from the
// top's section distance to the base's; intervals find their textures by
// the first file name that holds their symbol.
TEST(Lithology, StripAlongTheAzimuthAndTextureMatching)
{
    constexpr int kSide = 200;
    Scene scene(kSide);
    ASSERT_TRUE(scene.bWindow);
    const std::string dir = MakeTempDir("strip");
    WriteSolidBitmap(dir + "/xabc.bmp", RGB(250, 0, 0));
    WriteSolidBitmap(dir + "/abc.bmp", RGB(0, 0, 250));

    CExtOpenGl& gl = *scene.engine;
    CGL_Surveys* s0 = gl.AddSurvey(nullptr, nullptr);
    s0->m_dblVertSectionPlane = 90.0;   // east
    gl.m_flLithEW = 10.0f;
    gl.m_flLithNS = 10.0f;
    gl.m_nColumnSize = 20;
    gl.m_flOpacity = 1.0f;
    gl.m_nViewType = 2;
    gl.m_nProjectionMode = 18;
    for (const char* name : {"xabc", "abc"}) {
        gl.m_arrSymbolTextures.push_back(
            std::make_unique<SymbolTexture>(SymbolTexture{dir + "/" + name}));
        gl.LoadSymbolTexture(dir + "/" + name + ".bmp");
    }
    gl.m_arrLithStrip.push_back(Interval(100, 300, "abc"));       // inside xabc: the first
    gl.m_arrLithStrip.push_back(Interval(300, 400, ""));          // no symbol: the first
    gl.m_arrLithStrip.push_back(Interval(400, 500, "/abc"));      // only abc holds it
    gl.m_arrLithStrip.push_back(Interval(-200, -100, "missing")); // no texture: skipped

    const Camera top{-200.0, 800.0, 500.0, true};
    lithtest::Clear();
    top.Apply(kSide);
    gl.DrawLithologyColumn();
    glFinish();

    // Azimuth 90: from x = top to x = base, z from 10 - 40 to 10.
    auto at = [&](double x, double z) {
        const POINT p = top.Pixel(kSide, x, z);
        return scene.wnd->GetPixel(p.x, p.y);
    };
    EXPECT_TRUE(lithtest::Near(at(200.0, -10.0), 250, 0, 0)) << std::hex << at(200.0, -10.0);
    EXPECT_TRUE(lithtest::Near(at(350.0, -10.0), 250, 0, 0));
    EXPECT_TRUE(lithtest::Near(at(450.0, -10.0), 0, 0, 250));
    EXPECT_EQ(at(-150.0, -10.0), 0u);
    EXPECT_EQ(at(550.0, -10.0), 0u);
    EXPECT_EQ(at(200.0, 30.0), 0u);
    EXPECT_EQ(at(200.0, -50.0), 0u);

    EXPECT_THROW(gl.BindSymbolTexture(2), std::out_of_range);
}

// The column stands at the true depths of its intervals under the datum in
// force: after Add Survey of a deeper well and after Remove Survey, as
// after New Survey (the datum of the wells shown is 1,040 m deeper with the
// added well). The strip lies on the scene's floor, which is at the datum.
TEST(Lithology, ColumnAtItsTrueDepthAfterAddAndRemoveSurvey)
{
    constexpr int kSide = 200;
    Scene scene(kSide);
    ASSERT_TRUE(scene.db) << scene.whyNot;
    ASSERT_TRUE(scene.bWindow);
    tvtest::TestDatabase& db = *scene.db;
    const std::string kDeep = "100071505910W500";
    db.InsertWellWithSurvey(kUWI, "Carson", lithtest::SlantWell(1200));   // TVD 960 m
    db.InsertWellWithSurvey(kDeep, "Deep", lithtest::VerticalWell(2000));
    for (const Row& r : std::vector<Row>{{250, 500, "ss", std::nullopt}, {500, 875, "sh", std::nullopt}})
        db.InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", kUWI},
                                                 {"TOP_DEPTH", std::to_string(r.top)},
                                                 {"BASE_DEPTH", std::to_string(r.base)},
                                                 {"MAJOR_ROCK_TYPE", std::string(r.rock)}});
    db.InsertRow("QX_SYMBOL", {{"SHORT_FORM", std::string("ss")},
                               {"CATEGORY", std::string("rock")},
                               {"FILENAME", std::string("sandstone.wmf")}});
    db.InsertRow("QX_SYMBOL", {{"SHORT_FORM", std::string("sh")},
                               {"CATEGORY", std::string("rock")},
                               {"FILENAME", std::string("shale.wmf")}});
    const std::string appDir = ProgramFolder("datum", {"sandstone.wmf", "shale.wmf"});
    CurrentFolder inCwd(appDir + "/work");
    ASSERT_TRUE(inCwd.Ok());

    // New Survey: the well, its datum, its lithology (TVD 0.8 of MD: the
    // column from 200 m to 700 m deep, the strip from 150 m to 525 m along
    // the section).
    CExtOpenGl& gl = *scene.engine;
    gl.m_strAppDir = appDir + "/";
    gl.m_bLocalMode = 1;
    gl.m_flLithEW = 10.0f;
    gl.m_flLithNS = 10.0f;
    gl.m_nColumnSize = 20;
    gl.m_flOpacity = 1.0f;
    const double dReach = StationReach(1);
    CGL_Surveys* pWell = scene.OpenWell(kUWI);
    pWell->m_fDeepestTVD = DeepestStation(*pWell->m_pPointSet, dReach);
    gl.SetDepthDatum();
    gl.LoadLithology(scene.wnd.get());
    ASSERT_EQ(gl.m_arrLithColumn.size(), 2u);

    // Seen from the south at 5 m a pixel: the first 1,000 m of depth, and
    // the floor.
    auto expectColumnAt = [&](float fDatum) {
        gl.Redraw(ViewType::VerticalSection);
        ASSERT_FLOAT_EQ(gl.m_fMaxTVD, fDatum);
        const Camera cam{-500.0, 500.0, gl.DepthHeight(1000.0), false};
        lithtest::Clear();
        cam.Apply(kSide);
        gl.DrawLithologyColumn();
        glFinish();
        // The column's centre is 10 m east of the wellhead.
        auto at = [&](double x, double dDepth) {
            const POINT p = cam.Pixel(kSide, x, gl.DepthHeight(dDepth));
            return scene.wnd->GetPixel(p.x, p.y);
        };
        EXPECT_EQ(at(10.0, 185.0), 0u) << "above the top";
        EXPECT_NE(at(10.0, 215.0), 0u) << "the top, 200 m deep";
        EXPECT_NE(at(10.0, 685.0), 0u) << "the base, 700 m deep";
        EXPECT_EQ(at(10.0, 715.0), 0u) << "below the base";
        // The strip is 40 m high and wide on the floor, from 150 m north of
        // the wellhead, turned to run north (from x = -30 to 10): seen from
        // the south, its start face.
        const Camera floor{-500.0, 500.0, -500.0, false};
        lithtest::Clear();
        floor.Apply(kSide);
        gl.DrawLithologyColumn();
        glFinish();
        const POINT onFloor = floor.Pixel(kSide, -10.0, 20.0);
        EXPECT_NE(scene.wnd->GetPixel(onFloor.x, onFloor.y), 0u) << "the strip on the floor";
        const POINT above = floor.Pixel(kSide, -10.0, 60.0);
        EXPECT_EQ(scene.wnd->GetPixel(above.x, above.y), 0u);
    };
    {
        SCOPED_TRACE("New Survey");
        expectColumnAt(960.0f);
    }

    // Add Survey of a deeper well: the datum follows it.
    CGL_Surveys* pDeep = gl.AddSurvey(OpenedSurvey(scene.conn.get(), kDeep));
    pDeep->m_fDeepestTVD = DeepestStation(*pDeep->m_pPointSet, dReach);
    gl.SetDepthDatum();
    {
        SCOPED_TRACE("Add Survey");
        expectColumnAt(2000.0f);
    }

    // Remove Survey: back at the primary well's.
    gl.RemoveSurvey(1);
    gl.SetDepthDatum();
    {
        SCOPED_TRACE("Remove Survey");
        expectColumnAt(960.0f);
    }
}
