// The Select Survey list as the dialog first built it, for checking the one
// statement that reads it now: the wells by WELL_NAME, each listed when a
// query of its own finds a SYSTEM survey that is no prognosis.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CDatabase;

namespace tvtest {

using NameAndUwi = std::pair<std::string, std::string>;

std::vector<NameAndUwi> OneQueryPerWell(CDatabase* pDatabase);

// Both lists are sorted by WELL_NAME alone, so the database may hand out
// wells of one name in either order: within each run of equal names the
// rows are put in UWI order, so that two lists can be compared.
std::vector<NameAndUwi> TiesByUwi(std::vector<NameAndUwi> rows);

}  // namespace tvtest
