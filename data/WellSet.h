// The wells of the well database.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// A CExtRecordset over well records. Its overrides give the base class its connect string, SQL,
// field exchange, export archive, key filter and texts, and the public members hold the values of
// one record. Text values are std::string, numeric ones CNumField and dates TIMESTAMP_STRUCT.
class CWellSet : public CExtRecordset {
public:
    explicit CWellSet(CDatabase* pDatabase = nullptr);
    ~CWellSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;
    std::string GetColumnCaption(const std::string& strColumn) override;
    std::string GetKeyText() override;
    std::string GetDescription() override;

    // Text members hold UTF-8, the program's form for text. Written through a CArchive they are
    // stored in Windows-1252, so characters outside that code page read back as '?'.
    std::string m_strUWI;
    std::string m_strStorageUnits;
    std::string m_strAgent;
    std::string m_strLicensee;
    std::string m_strOperator;
    std::string m_strSurfaceLongitude;
    std::string m_strSurfaceLatitude;
    std::string m_strSurfaceNS;
    std::string m_strSurfaceEW;
    std::string m_strBaseLongitude;
    std::string m_strBaseLatitude;
    std::string m_strBaseNS;
    std::string m_strBaseEW;
    std::string m_strTerminatingForm;
    std::string m_strConfidentialForm;
    std::string m_strAssignedField;
    CNumField m_numConfIndexRatio;
    CNumField m_numConfIndexLevel;
    CNumField m_numWhipstockDepth;
    std::string m_strWellNo;
    std::string m_strWellName;
    std::string m_strWaterDepthRef;
    CNumField m_numWaterDepth;
    CNumField m_numTVDDepth;
    // The braces value-initialize the timestamp, so each of its parts is zero until it is
    // assigned; m_tsRigReleaseDate, m_tsConfidltyRMDate and m_tsFinalDrillDate start the same way.
    TIMESTAMP_STRUCT m_tsSpudDate{};
    std::string m_strShortName;
    TIMESTAMP_STRUCT m_tsRigReleaseDate{};
    CNumField m_numRefElev;
    std::string m_strProvinceState;
    std::string m_strProprietaryInd;
    CNumField m_numPlugbackDepth;
    std::string m_strPlotSymbol;
    std::string m_strDistrict;
    std::string m_strDiscoveryInd;
    std::string m_strDeviationInd;
    std::string m_strCounty;
    std::string m_strCountry;
    std::string m_strConfidltyType;
    TIMESTAMP_STRUCT m_tsConfidltyRMDate{};
    std::string m_strConfidltyInd;
    std::string m_strPlotName;
    std::string m_strOriginalUnits;
    std::string m_strLeaseNumber;
    std::string m_strLeaseName;
    CNumField m_numKBElev;
    std::string m_strInitialClass;
    std::string m_strHoleDirection;
    CNumField m_numGroundElev;
    std::string m_strGovtAssignNumber;
    std::string m_strGeologicProvince;
    TIMESTAMP_STRUCT m_tsFinalDrillDate{};
    std::string m_strFieldPoolWildcat;
    std::string m_strFaultedInd;
    std::string m_strElevationRef;
    CNumField m_numDrillTotalDepth;
    std::string m_strDistrictNumber;
    CNumField m_numConfidltyDepth;
    CNumField m_numCasingFlangeElev;
    CNumField m_numConfidenceIndex;
    std::string m_strClass;
    CNumField m_numCut;
    CNumField m_numFill;
    CNumField m_numKBToGround;
    CNumField m_numSteelLineDepth;
    CNumField m_numSteelLineTVD;
    CNumField m_numLoggerDepth;
    CNumField m_numLoggerTVD;
    std::string m_strRemark;
    std::string m_strWellStatus;
    CNumField m_numUTMNorth;
    CNumField m_numUTMEast;
    std::string m_strHoleID;
    std::string m_strICPLongitude;
    std::string m_strICPLatitude;
    std::string m_strICPNS;
    std::string m_strICPEW;
    CNumField m_numRigNo;
    std::string m_strSurfaceLocation;
};
