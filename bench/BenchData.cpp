/*
 * Counts a well's SYSTEM survey stations through raw ODBC: one statement handle, every column
 * bound as text in column-wise arrays, and rows fetched 256 at a time and only counted.
 */
#include "bench/BenchData.h"

#include "data/SqlQuote.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/ExactNumbers.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace bench {

long ReadStationsPlainly(CDatabase& db, const std::string& uwi, bool bExactNumbers)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &h)))
        return -1;
    const SQLULEN nBlock = 256;
    // Cells are 64 bytes, or 256 with the exact column, so the buffer holds 17 x 256 x 64 =
    // 278,528 bytes, or 18 x 256 x 256 = 1,179,648.
    const int nColumns = bExactNumbers ? 18 : 17;
    const SQLLEN width = bExactNumbers ? 256 : 64;
    std::vector<char> data(static_cast<size_t>(nColumns) * nBlock * width);
    std::vector<SQLLEN> ind(static_cast<size_t>(nColumns) * nBlock);
    SQLULEN nFetched = 0;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(nBlock), 0);
    // Each fetch writes its row count to nFetched: a million rows arrive as 3,906 full blocks and
    // a last block of 64.
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0);
    std::string sql =
        "SELECT UWI,DIR_SURVEY_ID,MEASURED_DEPTH,TV_DEPTH,DERIVED_IND,DEVIATION_N,DEVIATION_E,"
        "DEVIATION_ANGLE,DEVIATION_AZIMUTH,DOG_LEG_SERVERITY,N_S_DIR,VERTICAL_SECTION,E_W_DIR,"
        "DISPLAY_DEPTH,ALIGNMENT,MISRUN,POSX" +
        (bExactNumbers ? "," + ExactNumbersColumn({"MEASURED_DEPTH", "TV_DEPTH", "DEVIATION_N",
                                                   "DEVIATION_E", "DEVIATION_ANGLE",
                                                   "DEVIATION_AZIMUTH", "DOG_LEG_SERVERITY",
                                                   "VERTICAL_SECTION", "DISPLAY_DEPTH", "POSX"})
                       : std::string()) +
        " FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = " +
        SqlQuote(uwi) + " AND DIR_SURVEY_ID = 'SYSTEM'";
    long nRows = -1;
    if (SqlSucceeded(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()),
                                   static_cast<SQLINTEGER>(sql.size())))) {
        // Column c's cells start at c x 256 x width and its indicators at c x 256; ODBC allows
        // binding after the execute, before the first fetch.
        for (int c = 0; c < nColumns; ++c)
            SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                       &data[static_cast<size_t>(c) * nBlock * width], width,
                       &ind[static_cast<size_t>(c) * nBlock]);
        nRows = 0;
        // The loop ends at SQL_NO_DATA or on an error, and the rows counted up to then are kept.
        while (SqlSucceeded(SQLFetchScroll(h, SQL_FETCH_NEXT, 0)))
            nRows += static_cast<long>(nFetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return nRows;
}

} // namespace bench
