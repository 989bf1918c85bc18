// A user's edit of a coordinate row saved while another program changed the
// same row, on both drivers: what is asked, and the row each answer leaves.
// Fields the user changed go over the row as it is now; the other program's
// fields stay; the question comes only where both changed one field, and
// names each such field with both values.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/ChangedRowQuestion.h"
#include "data/HardBoundary.h"
#include "data/NumField.h"
#include "data/SurfaceLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/msgbox/MessageBox.h"
#include "support/TestDatabase.h"

namespace {

class ChangedRowQuestionTest : public tvtest::DatabaseTest {
protected:
    // The row's columns as numbers (or texts), none where there is no row.
    std::optional<std::map<std::string, std::string>> Row(const std::string& uwi, int kind)
    {
        const auto rows =
            m_db->Query("SELECT NORTH, SEC_N, TWN, DEG_N, DEG_W, SEC_W, EAST FROM "
                        "QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = " + std::to_string(kind),
                        {uwi});
        if (rows.empty())
            return std::nullopt;
        EXPECT_EQ(rows.size(), 1u);
        const char* names[] = {"NORTH", "SEC_N", "TWN", "DEG_N", "DEG_W", "SEC_W", "EAST"};
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < 7; ++i) {
            CNumField n;
            n.m_strText = rows[0][i].value_or("");
            n.TrimZeros();
            row[names[i]] = n.m_strText;
        }
        return row;
    }
};

// One save: the row of the kind as another program first wrote it, its
// change (an SQL SET, or "DELETE"), the user's edit and answer; then the
// question, the save's word and the row.
struct Case {
    const char* what;
    const char* theirs;
    std::function<void(CSurfaceLocation&)> editLocation;
    std::function<void(CHardBoundary&)> editBoundary;
    int answer;                       // 0: no question
    std::vector<std::string> named;   // what the question says of the fields
    bool bAllMine;
    std::map<std::string, std::string> after;   // empty: no row
};

TEST_P(ChangedRowQuestionTest, EachAnswerLeavesTheRowFieldByField)
{
    const Case cases[] = {
        // The colleague's NORTH stays beside the user's seconds: nothing to ask.
        {"location, different fields", "NORTH = 611",
         [](CSurfaceLocation& l) { l.m_dblSecN = 20; }, nullptr, 0, {}, true,
         {{"NORTH", "611"}, {"SEC_N", "20"}, {"TWN", "59"}}},
        {"location, the same field, Yes", "NORTH = 611",
         [](CSurfaceLocation& l) { l.m_dblNorth = 620; l.m_dblSecN = 20; }, nullptr, IDYES,
         {"Meters North of South Boundary: yours 620, the database's 611",
          "The other fields you changed are saved either way."},
         true, {{"NORTH", "620"}, {"SEC_N", "20"}, {"TWN", "59"}}},
        {"location, the same field, No", "NORTH = 611",
         [](CSurfaceLocation& l) { l.m_dblNorth = 620; l.m_dblSecN = 20; }, nullptr, IDNO,
         {"Meters North of South Boundary: yours 620, the database's 611"}, false,
         {{"NORTH", "611"}, {"SEC_N", "20"}, {"TWN", "59"}}},
        {"location deleted, Yes", "DELETE", [](CSurfaceLocation& l) { l.m_dblSecN = 20; },
         nullptr, IDYES, {"deleted the surface location"}, true,
         {{"NORTH", "600"}, {"SEC_N", "20"}, {"TWN", "59"}}},
        {"location deleted, No", "DELETE", [](CSurfaceLocation& l) { l.m_dblSecN = 20; },
         nullptr, IDNO, {"No: keep it deleted."}, false, {}},
        {"boundary, different fields", "DEG_N = 56", nullptr,
         [](CHardBoundary& b) { b.m_dblLongSec = 12; }, 0, {}, true,
         {{"DEG_N", "56"}, {"SEC_W", "12"}, {"EAST", "100"}}},
        {"boundary, the same field, Yes", "DEG_N = 56", nullptr,
         [](CHardBoundary& b) { b.m_dblLatDeg = 57; }, IDYES,
         {"Boundary latitude degrees (metres north): yours 57, the database's 56"}, true,
         {{"DEG_N", "57"}, {"SEC_W", "0"}, {"EAST", "100"}}},
        {"boundary, the same field, No", "DEG_N = 56", nullptr,
         [](CHardBoundary& b) { b.m_dblLatDeg = 57; }, IDNO, {}, false,
         {{"DEG_N", "56"}, {"SEC_W", "0"}, {"EAST", "100"}}},
    };
    int nWell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string uwi = "Q" + std::to_string(++nWell);
        m_db->InsertWell(uwi, "Colleague " + std::to_string(nWell));
        const int kind = c.editLocation ? CSurfaceLocation::kCoordType : CHardBoundary::kCoordType;
        m_db->InsertRow("QX_SURVEY_COORDS",
                        {{"UWI", uwi}, {"COORD_TYPE", std::to_string(kind)}, {"NORTH", "600"},
                         {"SEC_N", "0"}, {"TWN", "59"}, {"DEG_N", "55"}, {"MIN_N", "15"},
                         {"DEG_W", "115"}, {"MIN_W", "30"}, {"SEC_W", "0"}, {"EAST", "100"}});
        // The form is filled from the row; then the other program writes.
        CSurfaceLocation location, locationAfter;
        CHardBoundary boundary, boundaryAfter;
        CCoordRowState shown;
        CCoordRowEdit edit;
        if (c.editLocation) {
            ASSERT_TRUE(location.Load(m_conn.get(), uwi, CRecordset::readDatabase, &shown));
            CSurfaceLocation mine = location;
            c.editLocation(mine);
            edit = mine.EditOver(location, shown, &locationAfter);
        } else {
            ASSERT_TRUE(boundary.Load(m_conn.get(), uwi, CRecordset::readDatabase, &shown));
            CHardBoundary mine = boundary;
            c.editBoundary(mine);
            edit = mine.EditOver(boundary, shown, &boundaryAfter);
        }
        const std::string where = " WHERE UWI = '" + uwi + "'";
        if (std::string(c.theirs) == "DELETE")
            m_db->Exec("DELETE FROM QX_SURVEY_COORDS" + where);
        else
            m_db->Exec("UPDATE QX_SURVEY_COORDS SET " + std::string(c.theirs) + where);

        MessageBoxRecorder boxes;
        if (c.answer)
            boxes.QueueAnswer(c.answer);
        bool bAllMine = false;
        ASSERT_NO_THROW(bAllMine = SaveEditAsking(
                            m_conn.get(), uwi, kind,
                            c.editLocation ? "surface location" : "hard boundary", edit,
                            c.editLocation ? &CSurfaceLocation::FieldCaption
                                           : &CHardBoundary::FieldCaption));
        ASSERT_EQ(boxes.Calls().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const MessageBoxCall& box = boxes.Calls()[0];
            EXPECT_EQ(box.caption, "Changed by Another Program");
            EXPECT_NE(box.text.find("Colleague " + std::to_string(nWell) + " (UWI " + uwi + ")"),
                      std::string::npos)
                << box.text;
            for (const std::string& named : c.named)
                EXPECT_NE(box.text.find(named), std::string::npos) << box.text;
        }
        EXPECT_EQ(bAllMine, c.bAllMine);
        const auto row = Row(uwi, kind);
        ASSERT_EQ(row.has_value(), !c.after.empty());
        EXPECT_EQ(edit.rowShown.Exists(), row.has_value()) << "the row as the database holds it";
        for (const auto& [column, value] : c.after)
            EXPECT_EQ(row->at(column), value) << column;
        // The form is handed the row as stored.
        if (row && c.editLocation) {
            EXPECT_EQ(CNumField::FormatNumber(locationAfter.m_dblNorth, 0), row->at("NORTH"));
        } else if (row) {
            EXPECT_EQ(CNumField::FormatNumber(boundaryAfter.m_dblLatDeg, 0), row->at("DEG_N"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Db, ChangedRowQuestionTest, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
