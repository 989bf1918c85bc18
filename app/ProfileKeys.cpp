#include "app/ProfileKeys.h"

#include "data/NumField.h"

#include <cmath>

std::string CameraKey(int nRow, int nColumn)
{
    return "m_spins[" + std::to_string(nRow) + "][" + std::to_string(nColumn) + "]";
}

std::string CameraDefault(int nRow, int nColumn)
{
    static const double kHeight[4] = {0.0, 500.0, 100.0, 500.0};
    double value = 0.0;
    if (nColumn == 2)
        value = 5000.0;
    else if (nColumn == 3 && nRow >= 0 && nRow < 4)
        value = kHeight[nRow];
    return CNumField::FormatNumber(value, 2);
}

bool CameraAccepts(int nColumn, double dValue)
{
    // Navigation turns a camera a tenth of a degree a pixel and moves it
    // some hundred units a step: no session comes near these bounds, and
    // beyond them single precision could no longer take such steps. A value
    // beyond them comes from a damaged or hand-edited file (1e38 leaves a
    // view blank).
    const double dBound = nColumn < 2 ? 1e6 : 1e7;
    return std::isfinite(dValue) && std::fabs(dValue) <= dBound;
}

std::string MruKey(int nIndex)
{
    return "MRU" + std::to_string(nIndex);
}

bool ParseMruValue(const std::string& strValue, MruEntry& entry)
{
    const auto dollar = strValue.rfind('$');
    if (strValue.empty() || dollar == std::string::npos)
        return false;
    entry.strName = strValue.substr(0, dollar);
    entry.strUWI = strValue.substr(dollar + 1);
    return true;
}

std::string FormatMruValue(const MruEntry& entry)
{
    return entry.strName + "$" + entry.strUWI;
}
