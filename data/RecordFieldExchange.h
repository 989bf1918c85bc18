// The exchange of a numeric column, which every table record set makes for
// its numbers (texts and dates go through RFX_Text and RFX_Date).
#pragma once

#include "data/NumField.h"
#include "platform/odbc/FieldExchange.h"

#include <sql.h>

#include <string>

// Binds field.m_strText as a text column. Before a row is written an empty
// text becomes NULL; after a fetch a non-NULL text has its zeros trimmed and
// the value follows it, also where it holds no number (TakeFetched).
void RFX_NumField(CFieldExchange* pFX, const char* szColumn, CNumField& field,
                  int nMaxLength = 255, int nColumnType = SQL_VARCHAR,
                  short nScale = 0);
