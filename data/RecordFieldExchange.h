// The column exchanges every table record set makes, one call per column.
#pragma once

#include "data/NumField.h"
#include "platform/odbc/FieldExchange.h"

#include <sql.h>

#include <string>

// Binds field.m_strText as a text column. Before a row is written an empty
// text becomes NULL; after a fetch a non-NULL text has its zeros trimmed.
void RFX_NumField(CFieldExchange* pFX, const char* szColumn, CNumField& field,
                  int nMaxLength = 255, int nColumnType = SQL_VARCHAR,
                  short nScale = 0);
void RFX_TextField(CFieldExchange* pFX, const char* szColumn, std::string& value,
                   int nMaxLength = 255, int nColumnType = SQL_VARCHAR);
void RFX_DateField(CFieldExchange* pFX, const char* szColumn, TIMESTAMP_STRUCT& value);
