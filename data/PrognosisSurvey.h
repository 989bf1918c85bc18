// The prognosis survey of a well (the planned path drawn beside the
// drilled one) and the statement of a survey's stations.
#pragma once

#include <optional>
#include <string>

class CDatabase;
class CDirSurveyPointSet;

// The ID of the first survey of the well marked 'y' as a prognosis;
// nothing when it has none. Database errors are thrown.
std::optional<std::string> FindPrognosisSurvey(CDatabase* pDatabase, const std::string& strUWI);

// Sets points to the stations of one survey of a well, in order of measured
// depth when bByDepth (in stored order otherwise), and opens it. Database
// errors are thrown.
bool OpenSurveyStations(CDirSurveyPointSet& points, const std::string& strUWI,
                        const std::string& strSurveyID, bool bByDepth);
