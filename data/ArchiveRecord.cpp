/*
 * Builds column descriptors that point at a table set's members, then writes or reads them through
 * an archive in record order; when reading, a version-gated column that an older archive lacks
 * takes its absent value instead. Helpers keep timestamps in a fixed field layout, turn
 * implausible dates to NULL, copy the current column texts into the set, paste key texts as
 * numbers or quoted literals, and derive a table's section name.
 */
#include "data/ArchiveRecord.h"

#include "data/SqlQuote.h"

#include <cctype>

// The column keeps only the member's address, so the record must not outlive the members it points
// at.
ArchiveColumn ArcText(const char* name, std::string& member, std::size_t capacity)
{
    ArchiveColumn c;
    c.name = name;
    c.kind = ArchiveColumn::Text;
    c.member = &member;
    c.capacity = capacity;
    return c;
}

ArchiveColumn ArcNum(const char* name, CNumField& member)
{
    ArchiveColumn c;
    c.name = name;
    c.kind = ArchiveColumn::Num;
    c.member = &member;
    return c;
}

ArchiveColumn ArcDate(const char* name, TIMESTAMP_STRUCT& member)
{
    ArchiveColumn c;
    c.name = name;
    c.kind = ArchiveColumn::Date;
    c.member = &member;
    return c;
}

// The field order and widths here must match ReadTimestamp exactly, or every later value in the
// archive is misread.
void WriteTimestamp(CArchive& ar, const TIMESTAMP_STRUCT& ts)
{
    ar << static_cast<std::int16_t>(ts.year) << static_cast<std::uint16_t>(ts.month)
       << static_cast<std::uint16_t>(ts.day) << static_cast<std::uint16_t>(ts.hour)
       << static_cast<std::uint16_t>(ts.minute) << static_cast<std::uint16_t>(ts.second)
       << static_cast<std::uint32_t>(ts.fraction);
}

void ReadTimestamp(CArchive& ar, TIMESTAMP_STRUCT& ts)
{
    std::int16_t year = 0;
    std::uint16_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint32_t fraction = 0;
    ar >> year >> month >> day >> hour >> minute >> second >> fraction;
    ts.year = year;
    ts.month = month;
    ts.day = day;
    ts.hour = hour;
    ts.minute = minute;
    ts.second = second;
    ts.fraction = fraction;
}

void SerializeRecord(CExtRecordset& set, CArchive& ar, ArchiveRecord& record)
{
    for (ArchiveColumn& c : record) {
        std::string* text = nullptr;
        // Date columns leave text null; that is what sends them to the timestamp calls below.
        if (c.kind == ArchiveColumn::Text)
            text = static_cast<std::string*>(c.member);
        else if (c.kind == ArchiveColumn::Num)
            text = &static_cast<CNumField*>(c.member)->m_strText;

        // Storing ignores since and writes every column, so archives written now always carry the
        // gated columns.
        if (ar.IsStoring()) {
            if (text)
                ar << *text;
            else
                WriteTimestamp(ar, *static_cast<TIMESTAMP_STRUCT*>(c.member));
            continue;
        }

        // A column is read only if it has no since, or if the set's version passes the ">="
        // comparison against it; otherwise nothing is taken from the archive, so the reads stay
        // aligned with what the older archive holds. An absent Date column keeps its current
        // value.
        if (c.since == nullptr || set.CompareVersion(c.since, ">=")) {
            if (text)
                ReadBoundString(ar, *text, c.capacity);
            else
                ReadTimestamp(ar, *static_cast<TIMESTAMP_STRUCT*>(c.member));
            continue;
        }
        // An older archive: the column takes its stand-in value.
        if (c.kind == ArchiveColumn::Num && c.absentIsValue)
            static_cast<CNumField*>(c.member)->SetValue(c.absentValue);
        else if (text)
            *text = c.absentText ? c.absentText : "";
    }
}

void NullBadTimestamps(CExtRecordset& set, std::initializer_list<TIMESTAMP_STRUCT*> stamps)
{
    for (TIMESTAMP_STRUCT* ts : stamps) {
        if (CExtRecordset::CheckTimestamp(ts))
            continue;
        // Cleared first: a field that is already NULL keeps its flag, and
        // the bad date must not reach the database as a change.
        *ts = TIMESTAMP_STRUCT{};
        set.SetFieldNull(ts, true);
    }
}

void KeepColumnValues(CExtRecordset& set, const ArchiveRecord& record,
                      const std::vector<std::string>& names)
{
    // Cleared first, so the map holds only the current row's columns.
    set.m_mapColumnValues.clear();
    for (const ArchiveColumn& c : record) {
        std::string value;
        if (c.kind == ArchiveColumn::Text)
            value = *static_cast<const std::string*>(c.member);
        else if (c.kind == ArchiveColumn::Num)
            value = static_cast<const CNumField*>(c.member)->m_strText;
        set.m_mapColumnValues[c.name] = value;
    }
    // Names are set only once; later calls keep the first order, even when names is given.
    if (!set.m_arrColumnNames.empty())
        return;
    if (!names.empty()) {
        set.m_arrColumnNames = names;
        return;
    }
    for (const ArchiveColumn& c : record)
        set.m_arrColumnNames.push_back(c.name);
}

std::string SqlNumber(const std::string& text)
{
    // [sign] digits [. digits] [e [sign] digits], at least one digit.
    std::size_t i = 0, n = text.size();
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - start;
    };
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Integer and fraction digits count together, so "5." and ".5" both pass while "." and "" do
    // not.
    std::size_t count = digits();
    if (i < n && text[i] == '.') {
        ++i;
        count += digits();
    }
    bool ok = count > 0;
    // "1.5e3" passes, with no text left over, and is returned as it stands; "1e" has no exponent
    // digits and is quoted.
    if (ok && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        ok = digits() > 0;
    }
    if (ok && i == n)
        return text;
    return SqlQuote(text);
}

std::string ArchiveSectionName(const std::string& strTable)
{
    std::string t = strTable;
    static const std::string kShort = "QX_LITH_CARB_TEX";
    std::size_t at = t.find(kShort);
    // The compare skips names already spelled out, so "QX_LITH_CARB_TEXTURE" is not lengthened
    // again; only the first occurrence is expanded.
    if (at != std::string::npos && t.compare(at, kShort.size() + 4, kShort + "TURE") != 0)
        t.insert(at + kShort.size(), "TURE");
    // Stripped after the expansion: "OWNER.QX_LITH_CARB_TEX" becomes "OWNER.QX_LITH_CARB_TEXTURE",
    // then "QX_LITH_CARB_TEXTURE".
    std::size_t dot = t.find('.');
    if (dot != std::string::npos)
        t.erase(0, dot + 1);
    return t;
}
