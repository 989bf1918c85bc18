// The row record of a table set in an archive: its columns in record order,
// each with the version of the program that first wrote it and the value it
// takes when an older archive lacks it. Every table set's Serialize lists
// its columns here and lets SerializeRecord write or read them.
#pragma once

#include "data/ExtRecordset.h"

#include <cstddef>
#include <string>
#include <vector>

struct ArchiveColumn {
    enum Kind { Text, Num, Date };

    const char* name = "";
    Kind kind = Text;
    void* member = nullptr;
    std::size_t capacity = 255;      // the bound column's text buffer
    const char* since = nullptr;     // present from this version on
    const char* absentText = nullptr; // the text when absent (empty if null)
    bool absentIsValue = false;      // absent: this number through SetValue
    double absentValue = 0.0;

    ArchiveColumn& From(const char* version)
    {
        since = version;
        return *this;
    }
    ArchiveColumn& Absent(const char* text)
    {
        absentText = text;
        return *this;
    }
    ArchiveColumn& AbsentValue(double value)
    {
        absentIsValue = true;
        absentValue = value;
        return *this;
    }
};

ArchiveColumn ArcText(const char* name, std::string& member, std::size_t capacity = 255);
ArchiveColumn ArcNum(const char* name, CNumField& member);
ArchiveColumn ArcDate(const char* name, TIMESTAMP_STRUCT& member);

using ArchiveRecord = std::vector<ArchiveColumn>;

// Writes the current row, or reads one row record into the members (gated
// columns only when the archive's version has them).
void SerializeRecord(CExtRecordset& set, CArchive& ar, ArchiveRecord& record);

// A timestamp as the 16 bytes of the ODBC structure.
void WriteTimestamp(CArchive& ar, const TIMESTAMP_STRUCT& ts);
void ReadTimestamp(CArchive& ar, TIMESTAMP_STRUCT& ts);

// Implausible dates just read become NULL.
void NullBadTimestamps(CExtRecordset& set, std::initializer_list<TIMESTAMP_STRUCT*> stamps);

// Fills m_mapColumnValues with the texts the record's columns now hold and,
// the first time, m_arrColumnNames with names (the record's own order when
// names is empty).
void KeepColumnValues(CExtRecordset& set, const ArchiveRecord& record,
                      const std::vector<std::string>& names = {});

// A numeric text for a key filter: pasted as it stands when it is a plain
// number, else as a quoted literal so that it cannot change the statement.
std::string SqlNumber(const std::string& text);

// The name a table's section carries: QX_LITH_CARB_TEX spelled out in full
// and the owner prefix (up to the first ".") removed.
std::string ArchiveSectionName(const std::string& strTable);
