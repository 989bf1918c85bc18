#include "data/FormationSet.h"

CFormationSet::CFormationSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_numAge.SetDecimals(3);
    m_numPrognosisTopTVD.SetDecimals(2);
    m_numSampleTopMD.SetDecimals(2);
    m_numSampleTopTVD.SetDecimals(2);
    m_numLogTopMD.SetDecimals(2);
    m_numLogTopTVD.SetDecimals(2);
    m_numDisplayDepth.SetDecimals(2);
    m_numThickness.SetDecimals(2);
    m_numPosX.SetDecimals(2);
    m_numTVDThickness.SetDecimals(2);
    m_nFields = 31;
}

CFormationSet::~CFormationSet() = default;

std::string CFormationSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CFormationSet::GetDefaultSQL()
{
    return "QX_FORMATION";
}

void CFormationSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "ID", m_numID, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ERA", m_strEra, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SERIES", m_strSeries, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PERIOD", m_strPeriod, 255, SQL_VARCHAR);
    RFX_Text(pFX, "STAGE", m_strStage, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "AGE", m_numAge, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "FORMATION_GROUP", m_strFormationGroup, 255, SQL_VARCHAR);
    RFX_Text(pFX, "FORMATION", m_strFormation, 255, SQL_VARCHAR);
    RFX_Text(pFX, "MEMBER", m_strMember, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_GROUP", m_strShortGroup, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_FORMATION", m_strShortFormation, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_MEMBER", m_strShortMember, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BOUNDARY_TYPE", m_strBoundaryType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "FAULT_TYPE", m_strFaultType, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "PROGNOSIS_TOP_TVD", m_numPrognosisTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SAMPLE_TOP_MD", m_numSampleTopMD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SAMPLE_TOP_TVD", m_numSampleTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOG_TOP_MD", m_numLogTopMD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOG_TOP_TVD", m_numLogTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY_DEPTH", m_numDisplayDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ALIGNMENT", m_strAlignment, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "SEQ_NO", m_numSeqNo, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "EVALUATION", m_strEvaluation, 40000, SQL_VARCHAR);
    RFX_Text(pFX, "CONCLUSION", m_strConclusion, 40000, SQL_VARCHAR);
    RFX_NumField(pFX, "THICKNESS", m_numThickness, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY_TYPE", m_numDisplayType, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "POSX", m_numPosX, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TVD_THICKNESS", m_numTVDThickness, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY", m_numDisplay, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CLR", m_numClr, 255, SQL_VARCHAR, 0);
}
