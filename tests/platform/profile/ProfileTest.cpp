/*
 * Runs the private-profile functions against real files in a fresh temporary directory. The
 * fixture makes the directory, writes input files, and reads results back byte for byte. Each test
 * checks one behaviour: reads (case-blind section and key lookup, trimming, quote stripping,
 * integer parsing), writes (in-place replacement, appended keys and sections, kept line ends),
 * refused writes, reads that follow changes made on disk, and the application profile object that
 * follows its profile-name field. Tests only touch paths under the fixture's directory, and
 * TearDown removes that directory.
 */
#include "platform/profile/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test its own directory from mkdtemp, so no test sees another's files; Path, Make and
// Slurp build, fill and read files inside it.
class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the X's in place, so the template must be a writable array rather than
        // a string literal.
        char tmpl[] = "/tmp/tv_profile_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    // Removes the directory and everything left in it, including files the profile functions
    // created; the single quotes keep the path one shell word.
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Binary mode lets CR LF pairs and leading bytes reach the file untouched; the temporary
    // stream is flushed and closed at the end of the statement, before the path is returned.
    std::string Make(const std::string& name, const std::string& content) const
    {
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }

    // Reads the whole file in binary mode, so tests compare exact bytes, line ends included.
    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Set once by SetUp; every path the tests use is built under it.
    std::string m_dir;
};

// A file as it might come back hand-edited from Windows.
const char kHandEdited[] =
    "\xEF\xBB\xBF; connection settings\r\n"
    "stray=before any section\r\n"
    "\r\n"
    "[Data Transfer Parameters]\r\n"
    "DSN = QUARLEX Wells \r\n"
    "UserID=\"quarlex\"\r\n"
    "Quoted='single'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "EmptyQuotes=\"\"\r\n"
    ";Commented=yes\r\n"
    "NoEquals\r\n"
    "dsn=second match\r\n"
    "\r\n"
    "[ General ]\r\n"
    "Dynaset=Y\r\n"
    "Int1=12abc\r\n"
    "Int2=-5\r\n"
    "Int3=+7\r\n"
    "Int4= 3\r\n"
    "Int5=abc\r\n"
    "Int6=\r\n"
    "Int7=4294967297\r\n"
    "Int8=\"42\"\r\n"
    "[general]\r\n"
    "Dynaset=shadowed\r\n"
    "Other=only here\r\n";

// Each row looks up one key with the sentinel default, so an expected '<default>' means nothing
// matched: commented lines, lines without '=', keys before any section, and keys present only in a
// later duplicate section.
TEST_F(ProfileFiles, ReadsStringsWithWindowsRules)
{
    const std::string f = Make("hand.ini", kHandEdited);
    // Section and key asked for, and the exact text expected back.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Data Transfer Parameters", "DSN", "QUARLEX Wells"},
        {"DATA TRANSFER PARAMETERS", "dsn", "QUARLEX Wells"},  // case-blind, first match
        {"Data Transfer Parameters", "UserID", "quarlex"},
        {"Data Transfer Parameters", "Quoted", "single"},
        {"Data Transfer Parameters", "Half", "\"open"},
        {"Data Transfer Parameters", "Empty", ""},
        {"Data Transfer Parameters", "EmptyQuotes", ""},
        {"Data Transfer Parameters", "Commented", "<default>"},
        {"Data Transfer Parameters", ";Commented", "<default>"},
        {"Data Transfer Parameters", "NoEquals", "<default>"},
        {"Data Transfer Parameters", "stray", "<default>"},
        {"Data Transfer Parameters", "Missing", "<default>"},
        {"General", "Dynaset", "Y"},  // the first [General] wins
        {"General", "Other", "<default>"},
        {"No Such Section", "DSN", "<default>"},
    };
    // The streamed section and key name the failing row in the message.
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", f), c.expected)
            << c.section << " / " << c.key;
    // A file that does not exist reads as the default, not as an error.
    EXPECT_EQ(GetPrivateProfileString("General", "Dynaset", "d", Path("absent.ini")), "d");
}

// Integers come from the leading digits of the trimmed, unquoted value: '12abc' gives 12 and 'abc'
// gives 0, but an empty value or a missing key gives the default 99.
TEST_F(ProfileFiles, ReadsIntegersFromTheLeadingDigits)
{
    const std::string f = Make("hand.ini", kHandEdited);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        {"Int1", 12}, {"Int2", -5}, {"Int3", 7},  {"Int4", 3}, {"Int5", 0},
        {"Int6", 99},  // present but empty: the default
        {"Int7", 1},   // wraps at 32 bits
        {"Int8", 42},  {"Missing", 99},
    };
    // The default 99 also marks which rows fell back to it.
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("General", c.key, 99, f), c.expected) << c.key;
}

// Writes match names case-blind, as reads do: 'ONE'/'ALPHA' rewrites 'Alpha = 1' as 'Alpha=10' in
// place. A new key goes after its section's last key and before the blank line. A new section is
// appended after a blank separator line.
TEST_F(ProfileFiles, WritesReplaceInPlaceAppendKeysAndSections)
{
    const std::string f = Make("w.ini",
                               "; keep me\n"
                               "[One]\n"
                               "Alpha = 1\n"
                               "beta=2\n"
                               "\n"
                               "[Two]\n"
                               "gamma=3\n");
    EXPECT_TRUE(WritePrivateProfileString("ONE", "ALPHA", "10", f));
    EXPECT_TRUE(WritePrivateProfileString("one", "delta", "4", f));
    EXPECT_TRUE(WritePrivateProfileString("Three", "eps", "5", f));
    // The value's spaces are written verbatim, giving 'zeta= six '.
    EXPECT_TRUE(WritePrivateProfileString("two", "zeta", " six ", f));
    EXPECT_EQ(Slurp(f),
              "; keep me\n"
              "[One]\n"
              "Alpha=10\n"
              "beta=2\n"
              "delta=4\n"
              "\n"
              "[Two]\n"
              "gamma=3\n"
              "zeta= six \n"
              "\n"
              "[Three]\n"
              "eps=5\n");
    // The read trims the stored ' six ' and finds 'two'/'ZETA' case-blind.
    EXPECT_EQ(GetPrivateProfileString("two", "ZETA", "", f), "six");
}

// A UWI from a CHAR(n) column may keep its padding: the names asked for are
// trimmed as the stored ones are, so every write finds the one section.
TEST_F(ProfileFiles, PaddedNamesFindTheirSectionAndKey)
{
    // No file exists yet; the first write creates it.
    const std::string f = Path("padded.ini");
    // Three writes with padded names must all land on one key, leaving the last value.
    for (const char* value : {"1", "2", "3"})
        EXPECT_TRUE(WritePrivateProfileString("Tolvane-100061505910W500    ", "m_nColor ", value, f));
    EXPECT_EQ(GetPrivateProfileString("Tolvane-100061505910W500", "m_nColor", "", f), "3");
    EXPECT_EQ(GetPrivateProfileInt(" Tolvane-100061505910W500  ", "  m_nColor", 0, f), 3);
    const std::string text = Slurp(f);
    // find equal to rfind means the header, and below it the key, appear exactly once.
    EXPECT_EQ(text.find("[Tolvane"), text.rfind("[Tolvane")) << text;
    EXPECT_EQ(text.find("m_nColor"), text.rfind("m_nColor")) << text;
}

// Rewriting one value must keep every other byte: the byte-order mark the test names, CR LF ends,
// comments, stray lines and the shadowed '[general]'. The expected text is the input with only the
// 9 characters 'Dynaset=Y' replaced.
TEST_F(ProfileFiles, RewriteKeepsBomAndCrlfAndEveryOtherLine)
{
    const std::string f = Make("hand.ini", kHandEdited);
    // 'general' matches the trimmed '[ General ]' first, so its Dynaset changes and the later
    // '[general]' stays as it was.
    ASSERT_TRUE(WritePrivateProfileString("general", "dynaset", "n", f));
    std::string expected = kHandEdited;
    expected.replace(expected.find("Dynaset=Y"), 9, "Dynaset=n");
    EXPECT_EQ(Slurp(f), expected);

    // A last line without a line end gets one only when something follows it.
    const std::string g = Make("noeol.ini", "[S]\r\na=1");
    // Replacing the last value keeps the file without a final line end.
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "2", g));
    EXPECT_EQ(Slurp(g), "[S]\r\na=2");
    // Appending ends the old last line, using CR LF as the file already does, and ends the new
    // line too.
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "3", g));
    EXPECT_EQ(Slurp(g), "[S]\r\na=2\r\nb=3\r\n");
}

TEST_F(ProfileFiles, CreatesTheFileButNotItsFolder)
{
    // The first write creates the file with LF ends and no blank line before the first section.
    const std::string f = Path("new.tvs");
    ASSERT_TRUE(WritePrivateProfileString("Tolvane-", "m_spins[0][2]", "5000.00000", f));
    // A second section follows after a blank line; '$' in values and brackets in keys pass through
    // unchanged.
    EXPECT_TRUE(WritePrivateProfileString("Survey MRU", "MRU1", "Well A$100010203040W500", f));
    EXPECT_EQ(Slurp(f),
              "[Tolvane-]\nm_spins[0][2]=5000.00000\n\n[Survey MRU]\nMRU1=Well A$100010203040W500\n");
    EXPECT_EQ(GetPrivateProfileString("survey mru", "mru1", "", f), "Well A$100010203040W500");

    // A missing folder makes the write fail, and stat on its first part shows nothing was created.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", Path("no/such/dir/x.ini")));
    struct stat st {};
    EXPECT_NE(::stat(Path("no").c_str(), &st), 0);
}

TEST_F(ProfileFiles, RefusedWritesLeaveTheFileAsItWas)
{
    const std::string f = Make("w.ini", "[S]\nk=v\n");
    // Text that would break the line structure is refused.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "a\nb", f));
    EXPECT_FALSE(WritePrivateProfileString("S", "x=y", "v", f));
    EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", f));
    // All three refusals leave the file exactly as it was made.
    EXPECT_EQ(Slurp(f), "[S]\nk=v\n");

    // Only the directory loses write permission and the file itself stays writable, so this write
    // fails because it needs to change the directory's entries; the old contents must survive.
    if (::geteuid() != 0) {  // root writes anywhere
        ASSERT_EQ(::chmod(m_dir.c_str(), 0555), 0);
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", f));
        ::chmod(m_dir.c_str(), 0755);
        // The directory is writable again here, so TearDown can remove it.
        EXPECT_EQ(Slurp(f), "[S]\nk=v\n");
    }
}

// A file is parsed once and kept; what another program (or an editor) does
// to it on disk must still show at the next read, for a small file and for
// one large enough to be kept without reading it again.
TEST_F(ProfileFiles, ReadsFollowChangesMadeOnDisk)
{
    // 4000 one-key sections make the large file; the last of them exists only in the large case,
    // which tells the two cases apart.
    const std::string filler = [] {
        std::string s;
        for (int i = 0; i < 4000; ++i)
            s += "[Tolvane-" + std::to_string(i) + "]\nm_nColor=" + std::to_string(i) + "\n";
        return s;
    }();
    struct Case {
        const char* name;
        std::string padding;
    };
    // The small case has no padding at all.
    const Case cases[] = {{"small", ""}, {"large", filler}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every stage keeps '[S]' first and changes only k's value; 'one' and 'two' are the same
        // length, so the in-place rewrite keeps the file size.
        const std::string f = Make(c.name, "[S]\nk=one\n" + c.padding);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", f), "one");
        // -1 in the small case, where the filler sections do not exist.
        EXPECT_EQ(GetPrivateProfileInt("Tolvane-3999", "m_nColor", -1, f),
                  c.padding.empty() ? -1 : 3999);

        // Rewritten in place with a text of the same length.
        Make(c.name, "[S]\nk=two\n" + c.padding);
        if (!c.padding.empty()) {
            // A large file is trusted while its stamp holds; an in-place
            // rewrite within one tick of the clock keeps it, so age it.
            const timespec times[2] = {{0, UTIME_NOW}, {1, 0}};
            // The access time becomes now (UTIME_NOW ignores tv_sec) and the modification time one
            // second past the epoch, so the file's stamp differs from the one seen at the first
            // read.
            ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
        }
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", f), "two");

        // Replaced through another file, as an editor saves.
        const std::string other = Make(std::string(c.name) + ".new", "[S]\nk=three\n" + c.padding);
        // rename puts a different file under the same name, as an editor's save does.
        ASSERT_EQ(::rename(other.c_str(), f.c_str()), 0);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", f), "three");

        // Our own write, then a read; then the file is gone.
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "four", f));
        // Reads right after our own writes must see them: 'four' replaces 'three' in place, and
        // [T] is appended after a blank line past the filler.
        ASSERT_TRUE(WritePrivateProfileString("T", "n", "5", f));
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", f), "four");
        EXPECT_EQ(GetPrivateProfileInt("t", "N", 0, f), 5);
        EXPECT_EQ(Slurp(f), "[S]\nk=four\n" + c.padding + "\n[T]\nn=5\n");
        // After unlink the read gives the default, so a kept copy of the deleted file is not
        // served.
        ASSERT_EQ(::unlink(f.c_str()), 0);
        EXPECT_EQ(GetPrivateProfileString("S", "k", "gone", f), "gone");
    }
}

TEST_F(ProfileFiles, ApplicationProfileFollowsTheSwitch)
{
    const std::string conn = Make("QUARLEX32.INI", "[General]\nDatabase Name=QUARLEX A (SQLite3)\n");
    const std::string settings = Path("SurveySettings.tvs");

    // Constructing the object makes it the one AfxGetProfile returns; the nested scope below shows
    // a newer instance takes over and its destruction hands back to this one.
    CWinAppProfile app;
    EXPECT_EQ(&AfxGetProfile(), &app);
    // With no profile name set, reads give the default and writes fail.
    EXPECT_EQ(app.GetProfileString("General", "Database Name", "none"), "none");  // no profile yet
    EXPECT_FALSE(app.WriteProfileInt("General", "x", 1));

    // Assigning the name switches the file at the next call; no reopen step is needed.
    app.m_pszProfileName = conn;
    EXPECT_EQ(app.GetProfileString("General", "Database Name"), "QUARLEX A (SQLite3)");

    app.m_pszProfileName = settings;
    EXPECT_EQ(app.GetProfileString("General", "Database Name"), "");
    // AfxGetProfile reaches the same object and file as app; the negative value is stored and read
    // back unchanged.
    ASSERT_TRUE(AfxGetProfile().WriteProfileInt("Tolvane-ABC", "m_nColor", -16777216));
    ASSERT_TRUE(app.WriteProfileString("Tolvane-ABC", "m_flOpacity", "0.50"));
    EXPECT_EQ(app.GetProfileInt("tolvane-abc", "M_NCOLOR", 0), -16777216);
    EXPECT_EQ(app.GetProfileString("Tolvane-abc", "m_flOpacity", "x"), "0.50");
    // Writes made after the switch leave the earlier file untouched.
    EXPECT_EQ(Slurp(conn), "[General]\nDatabase Name=QUARLEX A (SQLite3)\n");

    {
        CWinAppProfile inner;
        EXPECT_EQ(&AfxGetProfile(), &inner);
    }
    EXPECT_EQ(&AfxGetProfile(), &app);
}

}  // namespace
