#include "bench/BenchData.h"

#include "data/SqlQuote.h"
#include "platform/odbc/DBException.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>

namespace bench {

std::string GeneratedUwi(int n)
{
    std::string digits = std::to_string(n);
    digits.insert(0, std::max<size_t>(0, 10 - digits.size()), '0');
    return "1G" + digits + "W500";
}

void AddGeneratedWells(tvtest::TestDatabase& db, int nFirst, int nWells, int nStations)
{
    const std::string wells = "WITH RECURSIVE w(k) AS (SELECT " + std::to_string(nFirst) +
                              " UNION ALL SELECT k + 1 FROM w WHERE k < " +
                              std::to_string(nFirst + nWells - 1) + ") ";
    const std::string uwi = "printf('1G%010dW500', k)";
    db.Exec("INSERT INTO QX_WELL (UWI, WELL_NAME, OPERATOR) " + wells + "SELECT " + uwi +
            ", printf('GENERATED %d', k), 'QUARLEX' FROM w");
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY (UWI, ID, VERT_SECTION_PLANE, CALCULATION_METHOD) " +
            wells + "SELECT " + uwi + ", 'SYSTEM', (k * 37) % 360, 'Minimum Curvature' FROM w");
    // Vertical to 300 m, then slanted in a direction of the well's own.
    const std::string md = "(i * 2.05)";
    const std::string along = "max(" + md + " - 300.0, 0.0)";
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
            "TV_DEPTH, DERIVED_IND, DEVIATION_N, DEVIATION_E, DEVIATION_ANGLE, "
            "DEVIATION_AZIMUTH, DOG_LEG_SERVERITY, N_S_DIR, VERTICAL_SECTION, E_W_DIR) " +
            wells + ", s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
            std::to_string(nStations - 1) + ") SELECT " + uwi + ", 'SYSTEM', round(" + md +
            ", 2), round(min(" + md + ", 300.0) + " + along + " * 0.8, 2), 'N', round(" + along +
            " * ((k % 7) - 3) / 5.0, 2), round(" + along +
            " * ((k % 5) - 2) / 3.4, 2), round(CASE WHEN " + md +
            " > 300.0 THEN 36.87 ELSE 0 END, 6), (k * 37) % 360, 0.5, 'N', round(" + along +
            " * 0.6, 2), 'E' FROM w, s");
}

long ReadStationsPlainly(CDatabase& db, const std::string& uwi)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &h)))
        return -1;
    const SQLULEN nBlock = 256;
    const int nColumns = 17;
    const SQLLEN width = 64;
    std::vector<char> data(static_cast<size_t>(nColumns) * nBlock * width);
    std::vector<SQLLEN> ind(static_cast<size_t>(nColumns) * nBlock);
    SQLULEN nFetched = 0;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(nBlock), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0);
    std::string sql =
        "SELECT UWI,DIR_SURVEY_ID,MEASURED_DEPTH,TV_DEPTH,DERIVED_IND,DEVIATION_N,DEVIATION_E,"
        "DEVIATION_ANGLE,DEVIATION_AZIMUTH,DOG_LEG_SERVERITY,N_S_DIR,VERTICAL_SECTION,E_W_DIR,"
        "DISPLAY_DEPTH,ALIGNMENT,MISRUN,POSX FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = " +
        SqlQuote(uwi) + " AND DIR_SURVEY_ID = 'SYSTEM'";
    long nRows = -1;
    if (SqlSucceeded(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()),
                                   static_cast<SQLINTEGER>(sql.size())))) {
        for (int c = 0; c < nColumns; ++c)
            SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                       &data[static_cast<size_t>(c) * nBlock * width], width,
                       &ind[static_cast<size_t>(c) * nBlock]);
        nRows = 0;
        while (SqlSucceeded(SQLFetchScroll(h, SQL_FETCH_NEXT, 0)))
            nRows += static_cast<long>(nFetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return nRows;
}

} // namespace bench
