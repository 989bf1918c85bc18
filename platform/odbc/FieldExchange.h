// The column exchange between a record set's members and its result rows.
// A record set's DoFieldExchange makes one RFX_ call per column, in column
// order; the record set runs it for each step of its work (naming the
// columns, preparing a write). A fetched row moves into the members by what
// the calls told when they named the columns (how a text is taken, the
// number derived from it), without running the exchange again: a station
// of millions is fixed up at the cost of its columns alone.
#pragma once

#include <sql.h>

#include <string>

class CRecordset;

class CFieldExchange {
public:
    enum FieldType {
        noFieldType = -1,
        outputColumn = 0,
        param = 1,
        inputParam = param,
        outputParam = 4,
        inoutParam = 2,
    };

    enum Operation {
        Name,               // the column names, for the SELECT statement
        BindFieldForUpdate, // a row is about to be written
    };

    CFieldExchange(Operation nOperation, CRecordset* prs)
        : m_nOperation(nOperation), m_prs(prs) {}

    void SetFieldType(unsigned nFieldType) { m_nFieldType = nFieldType; }

    Operation m_nOperation;
    CRecordset* m_prs;
    unsigned m_nFieldType = static_cast<unsigned>(noFieldType);
    // Index of the next output column of this exchange.
    int m_nFieldIndex = 0;
};

// A text column. nMaxLength caps the text taken from a fetched row.
void RFX_Text(CFieldExchange* pFX, const char* szName, std::string& value,
              int nMaxLength = 255, int nColumnType = SQL_VARCHAR,
              short nScale = 0);

// A text column whose fetched text loses the white space that ends it, and
// which is written without it (a name from a fixed-width column).
void RFX_TrimmedText(CFieldExchange* pFX, const char* szName, std::string& value,
                     int nMaxLength = 255);

// How a number is derived from its column's text as a row is fetched: the
// text (the member's, taken from the row; bNull: the column is NULL) is
// brought to the form the member keeps, and the number is returned.
using DeriveNumber = double (*)(std::string& text, bool bNull);

// A number the exchange derives from the text of the column it exchanged
// last (a numeric column's parsed value), named with it: each fetched row
// gives it derive's answer, and a record set that keeps its rows keeps this
// number with each row, so moving back to a row gives the member the same
// value without deriving it again.
void RFX_DerivedValue(CFieldExchange* pFX, double& value, DeriveNumber derive);

// A timestamp column; a NULL column reads as all zeros.
void RFX_Date(CFieldExchange* pFX, const char* szName, TIMESTAMP_STRUCT& value);
