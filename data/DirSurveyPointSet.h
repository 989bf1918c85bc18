// The stations of directional surveys (one row per station of a survey of a well).
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CDirSurveyPointSet : public CExtRecordset {
public:
    explicit CDirSurveyPointSet(CDatabase* pDatabase = nullptr);
    ~CDirSurveyPointSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;
    int GetTransferLevel() override;

    // The filter of the stations of one survey of a well.
    static std::string SurveyFilter(const std::string& strUWI, const std::string& strSurveyID);
    // The sort of stations by measured depth.
    static const char* const kByDepth;

    // Opens the set again on the filter and sort its owner gave it: the
    // rows kept from its last reading, unless they are old enough to be
    // checked and the database changed since (CRecordset). False when they
    // cannot be read.
    bool Reopen();
    // The same with its stations in order of measured depth (as the DLS and
    // local path drawers walk them): put in order from the rows it read in
    // stored order where the database's order is certain, else read sorted
    // (KeptRowsOrder.h).
    bool ReopenByDepth();

    std::string m_strUWI;
    std::string m_strDirSurveyID;
    CNumField m_numMeasuredDepth;
    CNumField m_numTVDepth;
    std::string m_strDerivedInd;
    CNumField m_numDeviationN;
    CNumField m_numDeviationE;
    CNumField m_numDeviationAngle;
    CNumField m_numDeviationAzimuth;
    CNumField m_numDogLegServerity;
    std::string m_strNSDir;
    CNumField m_numVerticalSection;
    std::string m_strEWDir;
    CNumField m_numDisplayDepth;
    std::string m_strAlignment;
    std::string m_strMisrun;
    CNumField m_numPosX;
};
