/*
 * Binds the 78 columns of QX_WELL to a record set and carries the same fields, in the same order,
 * through the table archive. The constructor prepares the numeric fields, DoFieldExchange ties
 * each member to its column, and Serialize lists the members for SerializeRecord, which handles a
 * storing or a loading archive alike. After a load, Serialize also passes the four dates to
 * NullBadTimestamps, trims trailing white space off the UWI and the well name, and keeps copies of
 * both. The key filter and the key text both come from m_strUWI.
 */
#include "data/WellSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

// Passes the connection on to CExtRecordset; the set is not opened here.
CWellSet::CWellSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Of these eight, only UTM_NORTH and UTM_EAST are left alone by the -1 assignment below; the
    // other six are given two decimals again after it.
    m_numTVDDepth.SetDecimals(2);
    m_numDrillTotalDepth.SetDecimals(2);
    m_numSteelLineDepth.SetDecimals(2);
    m_numSteelLineTVD.SetDecimals(2);
    m_numLoggerDepth.SetDecimals(2);
    m_numLoggerTVD.SetDecimals(2);
    m_numUTMNorth.SetDecimals(2);
    m_numUTMEast.SetDecimals(2);
    // Equals the number of columns DoFieldExchange binds, 78 from UWI to SURFACE_LOCATION; adding
    // or removing a column there means changing this count too.
    m_nFields = 78;
    // The depth and elevation columns start at -1: formatted once with no
    // decimals, so the six with two decimals keep the text "-1".
    CNumField minusOne(-1.0, 0);
    // Twenty fields take -1; RIG_NO, UTM_NORTH and UTM_EAST are not among them and keep whatever
    // value their type starts with.
    for (CNumField* field : {&m_numConfIndexRatio, &m_numConfIndexLevel, &m_numWhipstockDepth,
                             &m_numWaterDepth, &m_numTVDDepth, &m_numRefElev, &m_numPlugbackDepth,
                             &m_numKBElev, &m_numGroundElev, &m_numDrillTotalDepth,
                             &m_numConfidltyDepth, &m_numCasingFlangeElev, &m_numConfidenceIndex,
                             &m_numCut, &m_numFill, &m_numKBToGround, &m_numSteelLineDepth,
                             &m_numSteelLineTVD, &m_numLoggerDepth, &m_numLoggerTVD})
        *field = minusOne;
    // Runs after the assignment loop, so these six end with two decimals whatever the assignment
    // set.
    for (CNumField* field : {&m_numTVDDepth, &m_numDrillTotalDepth, &m_numSteelLineDepth,
                             &m_numSteelLineTVD, &m_numLoggerDepth, &m_numLoggerTVD})
        field->SetDecimals(2);
}

CWellSet::~CWellSet() = default;

std::string CWellSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

// A loader compares the section's table name with ArchiveSectionName of this text, and ExportTable
// names its section from it when the set holds no table name; changing it stops sections written
// under the old name from loading into this set.
std::string CWellSet::GetDefaultSQL()
{
    return "QX_WELL";
}

void CWellSet::DoFieldExchange(CFieldExchange* pFX)
{
    // Every column is an output column bound in this order; the numeric ones travel as SQL_VARCHAR
    // text through RFX_NumField, and every text is bound at 255 bytes except REMARK.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_Text(pFX, "STORAGE_UNITS", m_strStorageUnits, 255, SQL_VARCHAR);
    RFX_Text(pFX, "AGENT", m_strAgent, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LICENSEE", m_strLicensee, 255, SQL_VARCHAR);
    RFX_Text(pFX, "OPERATOR", m_strOperator, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURFACE_LONGITUDE", m_strSurfaceLongitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURFACE_LATITUDE", m_strSurfaceLatitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURFACE_NS", m_strSurfaceNS, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURFACE_EW", m_strSurfaceEW, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_LONGITUDE", m_strBaseLongitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_LATITUDE", m_strBaseLatitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_NS", m_strBaseNS, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_EW", m_strBaseEW, 255, SQL_VARCHAR);
    RFX_Text(pFX, "TERMINATING_FORM", m_strTerminatingForm, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CONFIDENTIAL_FORM", m_strConfidentialForm, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ASSIGNED_FIELD", m_strAssignedField, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "CONF_INDEX_RATIO", m_numConfIndexRatio, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CONF_INDEX_LEVEL", m_numConfIndexLevel, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "WHIPSTOCK_DEPTH", m_numWhipstockDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "WELL_NO", m_strWellNo, 255, SQL_VARCHAR);
    RFX_Text(pFX, "WELL_NAME", m_strWellName, 255, SQL_VARCHAR);
    RFX_Text(pFX, "WATER_DEPTH_REF", m_strWaterDepthRef, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "WATER_DEPTH", m_numWaterDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TVD_DEPTH", m_numTVDDepth, 255, SQL_VARCHAR, 0);
    RFX_Date(pFX, "SPUD_DATE", m_tsSpudDate);
    RFX_Text(pFX, "SHORT_NAME", m_strShortName, 255, SQL_VARCHAR);
    RFX_Date(pFX, "RIG_RELEASE_DATE", m_tsRigReleaseDate);
    RFX_NumField(pFX, "REF_ELEV", m_numRefElev, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "PROVINCE_STATE", m_strProvinceState, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PROPRIETARY_IND", m_strProprietaryInd, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "PLUGBACK_DEPTH", m_numPlugbackDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "PLOT_SYMBOL", m_strPlotSymbol, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DISTRICT", m_strDistrict, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DISCOVERY_IND", m_strDiscoveryInd, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DEVIATION_IND", m_strDeviationInd, 255, SQL_VARCHAR);
    RFX_Text(pFX, "COUNTY", m_strCounty, 255, SQL_VARCHAR);
    RFX_Text(pFX, "COUNTRY", m_strCountry, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CONFIDLTY_TYPE", m_strConfidltyType, 255, SQL_VARCHAR);
    RFX_Date(pFX, "CONFIDLTY_RM_DATE", m_tsConfidltyRMDate);
    RFX_Text(pFX, "CONFIDLTY_IND", m_strConfidltyInd, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PLOT_NAME", m_strPlotName, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ORIGINAL_UNITS", m_strOriginalUnits, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LEASE_NUMBER", m_strLeaseNumber, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LEASE_NAME", m_strLeaseName, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "KB_ELEV", m_numKBElev, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "INITIAL_CLASS", m_strInitialClass, 255, SQL_VARCHAR);
    RFX_Text(pFX, "HOLE_DIRECTION", m_strHoleDirection, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "GROUND_ELEV", m_numGroundElev, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "GOVT_ASSIGN_NUMBER", m_strGovtAssignNumber, 255, SQL_VARCHAR);
    RFX_Text(pFX, "GEOLOGIC_PROVINCE", m_strGeologicProvince, 255, SQL_VARCHAR);
    RFX_Date(pFX, "FINAL_DRILL_DATE", m_tsFinalDrillDate);
    RFX_Text(pFX, "FIELD_POOL_WILDCAT", m_strFieldPoolWildcat, 255, SQL_VARCHAR);
    RFX_Text(pFX, "FAULTED_IND", m_strFaultedInd, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ELEVATION_REF", m_strElevationRef, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "DRILL_TOTAL_DEPTH", m_numDrillTotalDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "DISTRICT_NUMBER", m_strDistrictNumber, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "CONFIDLTY_DEPTH", m_numConfidltyDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CASING_FLANGE_ELEV", m_numCasingFlangeElev, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CONFIDENCE_INDEX", m_numConfidenceIndex, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "CLASS", m_strClass, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "CUT", m_numCut, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "FILL", m_numFill, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KB_TO_GROUND", m_numKBToGround, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "STEEL_LINE_DEPTH", m_numSteelLineDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "STEEL_LINE_TVD", m_numSteelLineTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOGGER_DEPTH", m_numLoggerDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOGGER_TVD", m_numLoggerTVD, 255, SQL_VARCHAR, 0);
    // REMARK alone allows 40000, the same length its archive entry gives.
    RFX_Text(pFX, "REMARK", m_strRemark, 40000, SQL_VARCHAR);
    RFX_Text(pFX, "WELL_STATUS", m_strWellStatus, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "UTM_NORTH", m_numUTMNorth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "UTM_EAST", m_numUTMEast, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "HOLE_ID", m_strHoleID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ICP_LONGITUDE", m_strICPLongitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ICP_LATITUDE", m_strICPLatitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ICP_NS", m_strICPNS, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ICP_EW", m_strICPEW, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "RIG_NO", m_numRigNo, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "SURFACE_LOCATION", m_strSurfaceLocation, 255, SQL_VARCHAR);
}

void CWellSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcText("STORAGE_UNITS", m_strStorageUnits),
        ArcText("AGENT", m_strAgent),
        ArcText("LICENSEE", m_strLicensee),
        ArcText("OPERATOR", m_strOperator),
        ArcText("SURFACE_LONGITUDE", m_strSurfaceLongitude),
        ArcText("SURFACE_LATITUDE", m_strSurfaceLatitude),
        ArcText("SURFACE_NS", m_strSurfaceNS),
        ArcText("SURFACE_EW", m_strSurfaceEW),
        ArcText("BASE_LONGITUDE", m_strBaseLongitude),
        ArcText("BASE_LATITUDE", m_strBaseLatitude),
        ArcText("BASE_NS", m_strBaseNS),
        ArcText("BASE_EW", m_strBaseEW),
        ArcText("TERMINATING_FORM", m_strTerminatingForm),
        ArcText("CONFIDENTIAL_FORM", m_strConfidentialForm),
        ArcText("ASSIGNED_FIELD", m_strAssignedField),
        ArcNum("CONF_INDEX_RATIO", m_numConfIndexRatio),
        ArcNum("CONF_INDEX_LEVEL", m_numConfIndexLevel),
        ArcNum("WHIPSTOCK_DEPTH", m_numWhipstockDepth),
        ArcText("WELL_NO", m_strWellNo),
        ArcText("WELL_NAME", m_strWellName),
        ArcText("WATER_DEPTH_REF", m_strWaterDepthRef),
        ArcNum("WATER_DEPTH", m_numWaterDepth),
        ArcNum("TVD_DEPTH", m_numTVDDepth),
        ArcDate("SPUD_DATE", m_tsSpudDate),
        ArcText("SHORT_NAME", m_strShortName),
        ArcDate("RIG_RELEASE_DATE", m_tsRigReleaseDate),
        ArcNum("REF_ELEV", m_numRefElev),
        ArcText("PROVINCE_STATE", m_strProvinceState),
        ArcText("PROPRIETARY_IND", m_strProprietaryInd),
        ArcNum("PLUGBACK_DEPTH", m_numPlugbackDepth),
        ArcText("PLOT_SYMBOL", m_strPlotSymbol),
        ArcText("DISTRICT", m_strDistrict),
        ArcText("DISCOVERY_IND", m_strDiscoveryInd),
        ArcText("DEVIATION_IND", m_strDeviationInd),
        ArcText("COUNTY", m_strCounty),
        ArcText("COUNTRY", m_strCountry),
        ArcText("CONFIDLTY_TYPE", m_strConfidltyType),
        ArcDate("CONFIDLTY_RM_DATE", m_tsConfidltyRMDate),
        ArcText("CONFIDLTY_IND", m_strConfidltyInd),
        ArcText("PLOT_NAME", m_strPlotName),
        ArcText("ORIGINAL_UNITS", m_strOriginalUnits),
        ArcText("LEASE_NUMBER", m_strLeaseNumber),
        ArcText("LEASE_NAME", m_strLeaseName),
        ArcNum("KB_ELEV", m_numKBElev),
        ArcText("INITIAL_CLASS", m_strInitialClass),
        ArcText("HOLE_DIRECTION", m_strHoleDirection),
        ArcNum("GROUND_ELEV", m_numGroundElev),
        ArcText("GOVT_ASSIGN_NUMBER", m_strGovtAssignNumber),
        ArcText("GEOLOGIC_PROVINCE", m_strGeologicProvince),
        ArcDate("FINAL_DRILL_DATE", m_tsFinalDrillDate),
        ArcText("FIELD_POOL_WILDCAT", m_strFieldPoolWildcat),
        ArcText("FAULTED_IND", m_strFaultedInd),
        ArcText("ELEVATION_REF", m_strElevationRef),
        ArcNum("DRILL_TOTAL_DEPTH", m_numDrillTotalDepth),
        ArcText("DISTRICT_NUMBER", m_strDistrictNumber),
        ArcNum("CONFIDLTY_DEPTH", m_numConfidltyDepth),
        ArcNum("CASING_FLANGE_ELEV", m_numCasingFlangeElev),
        ArcNum("CONFIDENCE_INDEX", m_numConfidenceIndex),
        ArcText("CLASS", m_strClass),
        ArcNum("CUT", m_numCut),
        ArcNum("FILL", m_numFill),
        ArcNum("KB_TO_GROUND", m_numKBToGround),
        ArcNum("STEEL_LINE_DEPTH", m_numSteelLineDepth),
        ArcNum("STEEL_LINE_TVD", m_numSteelLineTVD),
        ArcNum("LOGGER_DEPTH", m_numLoggerDepth),
        ArcNum("LOGGER_TVD", m_numLoggerTVD),
        ArcText("REMARK", m_strRemark, 40000),
        ArcText("WELL_STATUS", m_strWellStatus).From("3.1"),
        ArcNum("UTM_NORTH", m_numUTMNorth).From("7.1.0.0"),
        ArcNum("UTM_EAST", m_numUTMEast).From("7.1.0.0"),
        ArcText("HOLE_ID", m_strHoleID).From("7.1.0.0"),
        ArcText("ICP_LONGITUDE", m_strICPLongitude).From("9.0.0.9"),
        ArcText("ICP_LATITUDE", m_strICPLatitude).From("9.0.0.9"),
        ArcText("ICP_NS", m_strICPNS).From("9.0.0.9"),
        ArcText("ICP_EW", m_strICPEW).From("9.0.0.9"),
        ArcNum("RIG_NO", m_numRigNo).From("10.0.0.0"),
        ArcText("SURFACE_LOCATION", m_strSurfaceLocation).From("12.0.0.0"),
    };
    // Reads or writes every entry; what follows runs only when the archive is loading, so a stored
    // row goes out exactly as the fields hold it.
    SerializeRecord(*this, ar, record);
    if (!ar.IsLoading())
        return;
    // Only the four date columns are passed; no numeric or text field is checked here.
    NullBadTimestamps(*this, {&m_tsRigReleaseDate, &m_tsSpudDate, &m_tsConfidltyRMDate,
                              &m_tsFinalDrillDate});
    // The six C white-space characters; only trailing ones are cut, so a leading space stays.
    const char* kSpace = " \t\r\n\v\f";
    // When the text is empty or all white space, find_last_not_of gives npos, npos + 1 wraps to 0
    // and the whole text is erased; "AB12  " becomes "AB12".
    m_strUWI.erase(m_strUWI.find_last_not_of(kSpace) + 1);
    m_strWellName.erase(m_strWellName.find_last_not_of(kSpace) + 1);
    // Copies taken after trimming, so each equals its field right after a load.
    m_strLoadedUWI = m_strUWI;
    m_strLoadedWellName = m_strWellName;
}

void CWellSet::SetKeyFilter()
{
    // Built from the current m_strUWI, so it must be called after the row's UWI is set; it has the
    // same UWI = quoted form as ReadWell's filter.
    m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI);
}

std::string CWellSet::GetColumnCaption(const std::string& strColumn)
{
    // Only AGENT and LICENSEE have a caption of their own; every other column gives an empty
    // string.
    if (strColumn == "AGENT")
        return "Drilling Contractor";
    if (strColumn == "LICENSEE")
        return "Oil Company";
    return std::string();
}

std::string CWellSet::GetKeyText()
{
    // The UWI serves as the row's key text, the same value SetKeyFilter quotes.
    return m_strUWI;
}

std::string CWellSet::GetDescription()
{
    // The well name, trimmed of trailing white space when loaded from an archive; empty when the
    // name is empty.
    return m_strWellName;
}
