#include "tests/support/WellShapes.h"

#include <algorithm>
#include <cmath>

namespace tvtest {

std::vector<Station> JWell(int nStations, double dStep, double dAzimuth, double dKickOff)
{
    std::vector<Station> out;
    const double pi = 3.14159265358979;
    double md = 0, tvd = 0, n = 0, e = 0, vs = 0;
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    for (int i = 0; i < nStations; ++i) {
        const double inc = md <= dKickOff ? 0.0 : std::min(60.0, (md - dKickOff) / 30.0 * 3.0);
        out.push_back({round2(md), round2(tvd), round2(n), round2(e), inc, dAzimuth, round2(vs)});
        const double r = inc * pi / 180.0;
        tvd += dStep * std::cos(r);
        n += dStep * std::sin(r) * std::cos(dAzimuth * pi / 180.0);
        e += dStep * std::sin(r) * std::sin(dAzimuth * pi / 180.0);
        vs += dStep * std::sin(r);
        md += dStep;
    }
    return out;
}

std::string GeneratedUwi(int n)
{
    std::string digits = std::to_string(n);
    digits.insert(0, std::max<size_t>(0, 10 - digits.size()), '0');
    return "1G" + digits + "W500";
}

void AddGeneratedWells(TestDatabase& db, int nFirst, int nWells, int nStations)
{
    const std::string wells = "WITH RECURSIVE w(k) AS (SELECT " + std::to_string(nFirst) +
                              " UNION ALL SELECT k + 1 FROM w WHERE k < " +
                              std::to_string(nFirst + nWells - 1) + ") ";
    const std::string uwi = "printf('1G%010dW500', k)";
    db.Exec("INSERT INTO QX_WELL (UWI, WELL_NAME, OPERATOR) " + wells + "SELECT " + uwi +
            ", printf('GENERATED %d', k), 'QUARLEX' FROM w");
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY (UWI, ID, VERT_SECTION_PLANE, CALCULATION_METHOD) " +
            wells + "SELECT " + uwi + ", 'SYSTEM', (k * 37) % 360, 'Minimum Curvature' FROM w");
    // Vertical to 300 m, then slanted in a direction of the well's own.
    const std::string md = "(i * 2.05)";
    const std::string along = "max(" + md + " - 300.0, 0.0)";
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
            "TV_DEPTH, DERIVED_IND, DEVIATION_N, DEVIATION_E, DEVIATION_ANGLE, "
            "DEVIATION_AZIMUTH, DOG_LEG_SERVERITY, N_S_DIR, VERTICAL_SECTION, E_W_DIR) " +
            wells + ", s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
            std::to_string(nStations - 1) + ") SELECT " + uwi + ", 'SYSTEM', round(" + md +
            ", 2), round(min(" + md + ", 300.0) + " + along + " * 0.8, 2), 'N', round(" + along +
            " * ((k % 7) - 3) / 5.0, 2), round(" + along +
            " * ((k % 5) - 2) / 3.4, 2), round(CASE WHEN " + md +
            " > 300.0 THEN 36.87 ELSE 0 END, 6), (k * 37) % 360, 0.5, 'N', round(" + along +
            " * 0.6, 2), 'E' FROM w, s");
}

}  // namespace tvtest
