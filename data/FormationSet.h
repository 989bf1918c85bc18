// The formation tops of the wells; ID numbers the tops within a well.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// Formation tops keyed by UWI and ID. Reading an archive gives each row a new ID through
// AssignNewID and m_mapLastID.
class CFormationSet : public CExtRecordset {
public:
    explicit CFormationSet(CDatabase* pDatabase = nullptr);
    ~CFormationSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    // Sets m_numID to one past the highest ID the database holds for m_strUWI (1 when there is
    // none). Returns false, after a warning box, on a database error.
    bool AssignNewID() override;
    void SetKeyFilter() override;
    // m_nTransferLevel when it is at least 1, else 2.
    int GetTransferLevel() override;

    std::string m_strUWI;
    // Together with m_strUWI, forms the key SetKeyFilter writes; an empty text gives no key.
    CNumField m_numID;
    std::string m_strEra;
    std::string m_strSeries;
    std::string m_strPeriod;
    std::string m_strStage;
    CNumField m_numAge;
    std::string m_strFormationGroup;
    std::string m_strFormation;
    std::string m_strMember;
    std::string m_strShortGroup;
    std::string m_strShortFormation;
    std::string m_strShortMember;
    std::string m_strBoundaryType;
    std::string m_strFaultType;
    CNumField m_numPrognosisTopTVD;
    CNumField m_numSampleTopMD;
    CNumField m_numSampleTopTVD;
    CNumField m_numLogTopMD;
    CNumField m_numLogTopTVD;
    CNumField m_numDisplayDepth;
    std::string m_strAlignment;
    CNumField m_numSeqNo;
    std::string m_strEvaluation;
    std::string m_strConclusion;
    CNumField m_numThickness;
    CNumField m_numDisplayType;
    CNumField m_numPosX;
    CNumField m_numTVDThickness;
    CNumField m_numDisplay;
    CNumField m_numClr;

    // UWI to the last formation ID given out while rows were read.
    CMapStringToString m_mapLastID;
};
