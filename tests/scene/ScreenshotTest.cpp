// Screenshots: the view rendered off-screen and written as a 32-bit bitmap
// file under "Tolvanes", named after the UWI; captions drawn into it.
#include "SteeringFixture.h"

#include "scene/Captions.h"
#include "scene/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using steertest::SteerScene;

namespace {

// Used as survey 0's UWI and as the stem of both the screenshot folder and the file names.
const char* const kUwi = "100SHOT";

// A view window of a given client size that renders nothing itself.
class FakeView : public CGLWindow {
public:
    // Supplies only a client size, for SaveScreen's size check. CreateContext returns nullptr and
    // presenting does nothing.
    FakeView(int w, int h) : m_w(w), m_h(h) {}
    RECT GetClientRc() const override
    {
        RECT rc;
        rc.right = m_w;
        rc.bottom = m_h;
        return rc;
    }
    RECT GetWindowRc() const override { return GetClientRc(); }
    bool SetPixelFormat(const GLPixelFormat&) override { return true; }
    std::unique_ptr<CGLRenderContext> CreateContext() override { return nullptr; }

protected:
    void PresentFrame() override {}

private:
    int m_w, m_h;
};

// An engine whose scene is a red 4 x 4 patch at the picture's bottom-left,
// so that a file's pixels are known.
class MarkedEngine : public CExtOpenGl {
public:
    // Only a 4 x 4 box is cleared red, so every other pixel keeps whatever the engine drew
    // beforehand. The push and pop restore the scissor state, the clear colour and the enable
    // flags afterwards.
    void DrawScene() override
    {
        glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 4);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glPopAttrib();
    }
};

// The raw bytes of a written bitmap. The offsets used below follow the 14-byte file header and the
// 40-byte info header, and the pixel data starts at byte 58, as the tests read from offset 10.
struct BitmapFile {
    std::vector<std::uint8_t> bytes;

    bool Empty() const { return bytes.empty(); }
    std::uint32_t U32(size_t off) const
    {
        // Little-endian. The top byte is cast to unsigned before the shift by 24, so a byte of
        // 0x80 or more does not shift into an int's sign bit.
        return bytes[off] | bytes[off + 1] << 8 | bytes[off + 2] << 16 |
               static_cast<std::uint32_t>(bytes[off + 3]) << 24;
    }
    std::uint16_t U16(size_t off) const
    {
        return static_cast<std::uint16_t>(bytes[off] | bytes[off + 1] << 8);
    }
    // A positive height means rows run bottom-up, which Pixel and Dark assume.
    int Width() const { return static_cast<int>(U32(18)); }
    int Height() const { return static_cast<int>(U32(22)); }
    // The four bytes of the pixel at x, y counted from the bottom-left.
    const std::uint8_t* Pixel(int x, int y) const
    {
        // For example, in an 80-wide file, pixel (1, 1) starts at 58 + (1 * 80 + 1) * 4 = 382.
        return &bytes[58 + (static_cast<size_t>(y) * Width() + x) * 4];
    }
    // Is the pixel at x and y counted from the top dark (a caption stroke)?
    bool Dark(int x, int yTop) const
    {
        // Flips the top-down row to the file's bottom-up order. The bytes are B, G, R, and all
        // three must be below 100.
        const std::uint8_t* p = Pixel(x, Height() - 1 - yTop);
        return p[0] < 100 && p[1] < 100 && p[2] < 100;
    }
    // Counts dark pixels over the half-open rectangle [x0, x1) x [y0, y1), with y counted from the
    // top.
    int DarkIn(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Dark(x, y);
        return n;
    }
};

// A file that cannot be opened gives an empty BitmapFile, which tests check with Empty before
// indexing into it.
BitmapFile ReadBitmap(const fs::path& path)
{
    BitmapFile f;
    std::ifstream in(path, std::ios::binary);
    if (in)
        f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return f;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips the test when Make fails, rather than failing it.
        if (!Make(120, 80))
            GTEST_SKIP() << "no SQLite test database or off-screen context";
    }
    void TearDown() override
    {
        // The scene is dropped before its folder is removed.
        scene.reset();
        if (!appDir.empty())
            fs::remove_all(appDir);
    }

    // A scene whose window (and view) is w x h, survey 0 the well kUwi, the
    // program folder a fresh temporary one.
    bool Make(int w, int h, const std::string& strUWI = kUwi)
    {
        // Make can be called again within a test, so the previous scene and its folder are dropped
        // first.
        scene.reset();
        if (!appDir.empty())
            fs::remove_all(appDir);
        scene = std::make_unique<SteerScene>(w, h, std::make_unique<MarkedEngine>());
        if (!scene->Ready())
            return false;
        // Made unique per process and per Make call through ++nRun.
        appDir = fs::path(::testing::TempDir()) /
                 ("steer_shots_" + std::to_string(::getpid()) + "_" + std::to_string(++nRun));
        fs::create_directories(appDir);
        scene->db->InsertWellWithSurvey(strUWI, "Shot",
                                        steertest::Stations({{0, 0, 0}, {500, 500, 0}}));
        pSurvey = scene->AddWell(strUWI);
        CExtOpenGl& gl = *scene->engine;
        // Screenshots are expected under appDir/Tolvanes, as FileOf builds it.
        gl.m_strAppDir = appDir.string() + "/";
        // A background of 0.2, 0.4, 0.6 becomes the bytes B = 153, G = 102, R = 51 that the
        // bottom-right pixel is checked against.
        gl.m_fBGColor[0] = 0.2f;
        gl.m_fBGColor[1] = 0.4f;
        gl.m_fBGColor[2] = 0.6f;
        return true;
    }

    fs::path FileOf(int nViewType, const std::string& strName = kUwi) const
    {
        // For example, view type 1 gives appDir/Tolvanes/100SHOT/100SHOT_TOPDOWN.BMP.
        return appDir / "Tolvanes" / strName / (strName + ScreenshotSuffix(nViewType));
    }

    // Sets the view type, saves from the scene's window and reads back the expected path. The
    // result is empty when nothing was written.
    BitmapFile Save(int nViewType)
    {
        scene->engine->m_nViewType = nViewType;
        scene->engine->SaveScreen(scene->wnd.get());
        return ReadBitmap(FileOf(nViewType));
    }

    std::unique_ptr<SteerScene> scene;
    CGL_Surveys* pSurvey = nullptr;
    fs::path appDir;
    int nRun = 0;
};

TEST_F(Screenshot, EachViewTypeWritesItsFile)
{
    struct Case {
        int viewType;
        const char* suffix;
        int w, h;
    };
    // On the 120 x 80 client, types 1 to 5 give an 80 x 80 square while the fly view keeps the
    // full 120 x 80.
    const Case cases[] = {
        {1, "_TOPDOWN.BMP", 80, 80},       {2, "_PERSPECTIVE.BMP", 80, 80},
        {3, "_VERTICALSECTION.BMP", 80, 80}, {4, "_ENDVIEW.BMP", 80, 80},
        {5, "_ALLVIEWS.BMP", 80, 80},      {6, "_FLYVIEW.BMP", 120, 80},
    };
    CExtOpenGl& gl = *scene->engine;
    for (const Case& c : cases) {
        EXPECT_EQ(c.suffix, ScreenshotSuffix(c.viewType));
        const BitmapFile f = Save(c.viewType);
        ASSERT_FALSE(f.Empty()) << FileOf(c.viewType);
        // For example, 80 * 80 * 4 = 25,600 pixel bytes, so the file is 25,658 bytes.
        const size_t image = static_cast<size_t>(c.w) * c.h * 4;
        ASSERT_EQ(58 + image, f.bytes.size()) << c.suffix;
        EXPECT_EQ('B', f.bytes[0]);
        EXPECT_EQ('M', f.bytes[1]);
        EXPECT_EQ(58 + image, f.U32(2));
        EXPECT_EQ(0u, f.U32(6));   // both reserved words
        EXPECT_EQ(58u, f.U32(10));
        EXPECT_EQ(40u, f.U32(14));
        EXPECT_EQ(c.w, f.Width());
        EXPECT_EQ(c.h, f.Height());
        EXPECT_EQ(1, f.U16(26));
        EXPECT_EQ(32, f.U16(28));
        EXPECT_EQ(0u, f.U32(30));
        EXPECT_EQ(image, f.U32(34));
        // Offsets 38 to 54 are the remaining info-header fields and the four bytes before the
        // pixels, all zero.
        for (size_t off = 38; off < 58; off += 4)
            EXPECT_EQ(0u, f.U32(off)) << "offset " << off;
        // The scene's patch at the bottom-left, the background at the
        // bottom-right; the fourth byte is unused.
        const std::uint8_t* red = f.Pixel(1, 1);
        EXPECT_EQ(0, red[0]);
        EXPECT_EQ(0, red[1]);
        EXPECT_EQ(255, red[2]);
        EXPECT_EQ(0, red[3]);
        const std::uint8_t* bg = f.Pixel(c.w - 1, 0);
        EXPECT_EQ(153, bg[0]) << c.suffix;
        EXPECT_EQ(102, bg[1]) << c.suffix;
        EXPECT_EQ(51, bg[2]) << c.suffix;
        EXPECT_EQ(0, bg[3]);

        // The window's own context is current again and its picture untouched.
        EXPECT_EQ(0, gl.m_bScreenshot);
        EXPECT_EQ(gl.m_hRC.get(), GLGetCurrentContext());
        // The window itself is cleared only to black: all 120 * 80 of its pixels stay black,
        // because the capture rendered elsewhere.
        EXPECT_EQ(120 * 80, steertest::CountPixels(*scene->wnd, RGB(0, 0, 0)));
        // The off-screen bitmap and context are released after every save.
        EXPECT_FALSE(gl.m_hOffscreenBitmap);
        EXPECT_FALSE(gl.m_hOffscreenRC);
    }
}

TEST_F(Screenshot, PictureSizeFromTheClientArea)
{
    ASSERT_TRUE(Make(1000, 700));
    const BitmapFile plan = Save(1);
    // 700 * 700 * 4 + 58 = 1,960,058 bytes: the square's side is the client's shorter side.
    EXPECT_EQ(1960058u, plan.bytes.size());
    EXPECT_EQ(700, plan.Width());
    EXPECT_EQ(700, plan.Height());
    const BitmapFile fly = Save(6);
    EXPECT_EQ(1000, fly.Width());
    EXPECT_EQ(700, fly.Height());
}

TEST_F(Screenshot, PicturesAboveTwentyMillionPixelsAreRefused)
{
    CExtOpenGl& gl = *scene->engine;
    gl.m_nViewType = 1;

    // 4473 squared = 20,007,729 is above the 20,000,000-pixel limit, while 4472 squared is below
    // it.
    FakeView tooLarge(4473, 4473);   // 20,007,729 pixels
    gl.SaveScreen(&tooLarge);
    EXPECT_EQ(0, gl.m_bScreenshot);
    EXPECT_FALSE(fs::exists(appDir / "Tolvanes"));
    EXPECT_EQ(gl.m_hRC.get(), GLGetCurrentContext());

    FakeView largest(4472, 4472);   // 19,998,784 pixels
    // Called directly so the largest allowed size can be checked without writing a 76 MB file.
    ASSERT_TRUE(gl.CreateOffscreenContext(&largest));
    EXPECT_EQ(4472, gl.m_hOffscreenBitmap->GetWidth());
    EXPECT_EQ(gl.m_hOffscreenRC.get(), GLGetCurrentContext());
    // With the point set closed no file is written, but the window's context is restored and the
    // bitmap is released.
    pSurvey->m_pPointSet->Close();   // no file this time
    gl.WriteScreenshot(&largest, true);
    EXPECT_EQ(gl.m_hRC.get(), GLGetCurrentContext());
    EXPECT_FALSE(gl.m_hOffscreenBitmap);
}

TEST_F(Screenshot, SavingAgainReplacesTheFileInTheSameFolders)
{
    const BitmapFile first = Save(1);
    ASSERT_FALSE(first.Empty());
    EXPECT_TRUE(fs::is_directory(appDir / "Tolvanes" / kUwi));
    scene->engine->m_fBGColor[0] = 1.0f;
    const BitmapFile second = Save(1);
    ASSERT_EQ(first.bytes.size(), second.bytes.size());
    // A red channel of 1.0 gives byte 255 at the bottom-right pixel (79, 0).
    EXPECT_EQ(255, second.Pixel(79, 0)[2]);
    size_t nEntries = 0;
    for (const auto& entry : fs::directory_iterator(appDir / "Tolvanes" / kUwi)) {
        (void)entry;
        ++nEntries;
    }
    // The second save overwrote the first file rather than adding another beside it.
    EXPECT_EQ(1u, nEntries);
}

TEST_F(Screenshot, NothingWrittenWithoutAnOpenSurveyOrAFolder)
{
    CExtOpenGl& gl = *scene->engine;
    pSurvey->m_pPointSet->Close();
    Save(1);
    EXPECT_FALSE(fs::exists(appDir / "Tolvanes"));
    EXPECT_EQ(gl.m_hRC.get(), GLGetCurrentContext());

    // Points at a folder that does not exist. The save must not create it.
    gl.m_strAppDir = (appDir / "missing" / "").string();
    // Reopened so that the missing folder is the only reason nothing is written.
    pSurvey->m_pPointSet->Open(CRecordset::snapshot, nullptr, CRecordset::none);
    Save(1);
    EXPECT_FALSE(fs::exists(appDir / "missing"));
    EXPECT_EQ(0, gl.m_bScreenshot);
    EXPECT_EQ(gl.m_hRC.get(), GLGetCurrentContext());
}

TEST(ScreenshotName, UwiStaysOneNameInsideTheFolder)
{
    struct Case {
        const char* uwi;
        bool ok;
        const char* name;
    };
    // A slash becomes an underscore, so "../x" becomes ".._x". Only "..", "." and "" are refused.
    const Case cases[] = {
        {"100010100101W500", true, "100010100101W500"},
        {"100/01-01", true, "100_01-01"},
        {"../x", true, ".._x"},
        {"/etc", true, "_etc"},
        {"../..", true, ".._.."},
        {"..", false, ""},
        {".", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string name;
        EXPECT_EQ(c.ok, ScreenshotNamePart(c.uwi, &name)) << c.uwi;
        if (c.ok) {
            EXPECT_EQ(c.name, name) << c.uwi;
        }
    }
}

TEST_F(Screenshot, UwiFromTheDatabaseCannotLeaveTheScreenshotFolder)
{
    ASSERT_TRUE(Make(60, 60, "../escape"));
    Save(1);
    // The slash in "../escape" becomes an underscore, so the file lands inside Tolvanes.
    EXPECT_TRUE(fs::exists(appDir / "Tolvanes" / ".._escape" / ".._escape_TOPDOWN.BMP"));
    EXPECT_FALSE(fs::exists(appDir / "escape"));
    EXPECT_FALSE(fs::exists(appDir / "escape_TOPDOWN.BMP"));

    // ".." is refused as a name, so no regular file appears under appDir or beside it.
    ASSERT_TRUE(Make(60, 60, ".."));
    scene->engine->m_nViewType = 1;
    scene->engine->SaveScreen(scene->wnd.get());
    size_t nEntries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(appDir)) {
        if (entry.is_regular_file())
            ++nEntries;
    }
    EXPECT_EQ(0u, nEntries);
    EXPECT_FALSE(fs::exists(appDir.parent_path() / "_TOPDOWN.BMP"));
    EXPECT_FALSE(fs::exists(appDir.parent_path() / ".._TOPDOWN.BMP"));
}

// Captions need the toolkit's text drawing (a display).
class ScreenshotCaptions : public Screenshot {
protected:
    void SetUp() override
    {
        if (!wxTheApp || !wxTheApp->IsGUI())
            GTEST_SKIP() << "no display for caption text";
        if (!Make(200, 200))
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        CExtOpenGl& gl = *scene->engine;
        for (int i = 0; i < 3; ++i) {
            // White background and black text, so Dark picks out only caption strokes.
            gl.m_fBGColor[i] = 1.0f;   // black text on white
            gl.m_fTextColor[i] = 0.0f;
        }
    }
};

TEST_F(ScreenshotCaptions, BoundaryTextsInTheMultiViewOnlyWhenThereAreDistances)
{
    BitmapFile f = Save(5);
    ASSERT_FALSE(f.Empty());
    EXPECT_GT(f.DarkIn(5, 5, 60, 18), 0);     // "Plan View"
    EXPECT_GT(f.DarkIn(105, 5, 190, 18), 0);  // "User Defined" and the UWI
    EXPECT_EQ(0, f.DarkIn(0, 20, 90, 50));    // no boundary texts

    // Nonzero boundary distances add two text lines, in rows 25 to 35 and 36 to 47.
    pSurvey->m_dblToNSBoundary = 12.5;
    pSurvey->m_dblToEWBoundary = -3.0;
    f = Save(5);
    EXPECT_GT(f.DarkIn(5, 25, 90, 35), 0);
    EXPECT_GT(f.DarkIn(5, 36, 90, 47), 0);
}

TEST_F(ScreenshotCaptions, SingleViewsShowTheDistancesInThePlanViewOnly)
{
    pSurvey->m_dblToNSBoundary = 12.5;
    pSurvey->m_dblToEWBoundary = -3.0;
    const BitmapFile plan = Save(1);
    EXPECT_GT(plan.DarkIn(0, 0, 95, 22), 0);   // the title
    EXPECT_GT(plan.DarkIn(0, 40, 195, 60), 0);
    EXPECT_GT(plan.DarkIn(0, 60, 195, 82), 0);

    const BitmapFile perspective = Save(2);
    EXPECT_GT(perspective.DarkIn(0, 0, 95, 22), 0);
    // The perspective view keeps its title but shows no distance lines.
    EXPECT_EQ(0, perspective.DarkIn(0, 30, 195, 95));

    // The fly view has no title, only the UWI in the middle of the top.
    const BitmapFile fly = Save(6);
    EXPECT_EQ(0, fly.DarkIn(0, 0, 95, 22));
    EXPECT_GT(fly.DarkIn(100, 0, 200, 22), 0);
}

TEST_F(ScreenshotCaptions, TallViewKeepsTheCaptionsAtThePicturesTop)
{
    // The picture becomes a 100 x 100 square, and the captions stay within its top 22 rows.
    ASSERT_TRUE(Make(100, 160));
    CExtOpenGl& gl = *scene->engine;
    for (int i = 0; i < 3; ++i) {
        gl.m_fBGColor[i] = 1.0f;
        gl.m_fTextColor[i] = 0.0f;
    }
    const BitmapFile f = Save(1);
    ASSERT_EQ(100, f.Height());
    EXPECT_GT(f.DarkIn(0, 0, 50, 22), 0);
    EXPECT_EQ(0, f.DarkIn(0, 30, 100, 95));
}

// The caption fonts are kept by the height they fit: each height its own.
TEST(CaptionFonts, EachHeightItsOwnFont)
{
    if (!CanDrawCaptionText())
        GTEST_SKIP() << "no display for caption text";
    wxMemoryDC dc;
    // Heights 20 and 10 are asked for again after other heights, so a font kept for one height
    // must not be handed out for another.
    for (const int nHeight : {20, 10, 16, 20, 10}) {
        dc.SetFont(CaptionFont(nHeight));
        // The character height must lie in (n/2, n]. For n = 16, that is 9 to 16.
        EXPECT_LE(dc.GetCharHeight(), nHeight) << nHeight;
        EXPECT_GT(dc.GetCharHeight(), nHeight / 2) << nHeight;
    }
}

} // namespace
