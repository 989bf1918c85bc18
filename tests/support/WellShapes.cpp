/*
 * Builds well shapes for tests and benchmarks. JWell computes J-shaped stations in C++, stepping
 * from the inclination at the top of each interval. AddGeneratedWells and AddProvinceWells have
 * the database make wells, surveys and stations with recursive SQL, deriving every column from the
 * well number k and, for stations, the station index i. AddGeneratedWells writes SQLite syntax
 * only, while AddProvinceWells spells the SQLite and PostgreSQL differences through a small
 * dialect helper.
 */
#include "tests/support/WellShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tvtest {

std::vector<Station> JWell(int nStations, double dStep, double dAzimuth, double dKickOff)
{
    std::vector<Station> out;
    const double pi = 3.14159265358979;
    double md = 0, tvd = 0, n = 0, e = 0, vs = 0;
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    for (int i = 0; i < nStations; ++i) {
        // The build is 3 degrees per 30 m past the kick-off, capped at 60. With the default 300 m
        // kick-off, md 330 gives 3 degrees and md 900 on gives 60. At the kick-off itself the
        // inclination is still 0.
        const double inc = md <= dKickOff ? 0.0 : std::min(60.0, (md - dKickOff) / 30.0 * 3.0);
        // The station is recorded before stepping, so the first one sits at zero everywhere. Only
        // depths and offsets are rounded; the inclination is stored exact.
        out.push_back({round2(md), round2(tvd), round2(n), round2(e), inc, dAzimuth, round2(vs)});
        // Each step moves dStep along the inclination at its top. TVD grows by the cosine, and the
        // horizontal part goes by the sine, split between north and east by the azimuth and
        // counted whole as vertical section.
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

void AddGeneratedWells(TestDatabase& db, int nFirst, int nWells, int nStations, double dStep)
{
    // A recursive CTE yielding k = nFirst .. nFirst + nWells - 1, shared by all three inserts so
    // every row of a well gets the same k and UWI.
    const std::string wells = "WITH RECURSIVE w(k) AS (SELECT " + std::to_string(nFirst) +
                              " UNION ALL SELECT k + 1 FROM w WHERE k < " +
                              std::to_string(nFirst + nWells - 1) + ") ";
    // Spells the same UWI as GeneratedUwi does for k, so tests can find a generated well by its
    // number.
    const std::string uwi = "printf('1G%010dW500', k)";
    db.Exec("INSERT INTO QX_WELL (UWI, WELL_NAME, OPERATOR) " + wells + "SELECT " + uwi +
            ", printf('GENERATED %d', k), 'QUARLEX' FROM w");
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY (UWI, ID, VERT_SECTION_PLANE, CALCULATION_METHOD) " +
            wells + "SELECT " + uwi + ", 'SYSTEM', (k * 37) % 360, 'Minimum Curvature' FROM w");
    // Vertical to 300 m, then slanted in a direction of the well's own.
    char step[32];
    std::snprintf(step, sizeof step, "%.6f", dStep);
    const std::string md = "(i * " + std::string(step) + ")";
    // Rounding to centimetres would merge stations under 1 cm apart. With a 0.004 step, 0.008 and
    // 0.012 both round to 0.01, so three decimals are kept instead.
    const std::string digits = dStep < 0.01 ? "3" : "2";
    auto rounded = [&](const std::string& v) { return "round(" + v + ", " + digits + ")"; };
    // This is the distance past 300 m of measured depth, and zero above it. TVD grows by 0.8 of
    // it, and the offsets by fractions that vary with k % 7 and k % 5, so the wells lean different
    // ways.
    const std::string along = "max(" + md + " - 300.0, 0.0)";
    db.Exec("INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
            "TV_DEPTH, DERIVED_IND, DEVIATION_N, DEVIATION_E, DEVIATION_ANGLE, "
            "DEVIATION_AZIMUTH, DOG_LEG_SERVERITY, N_S_DIR, VERTICAL_SECTION, E_W_DIR) " +
            wells + ", s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
            std::to_string(nStations - 1) + ") SELECT " + uwi + ", 'SYSTEM', " + rounded(md) +
            ", " + rounded("min(" + md + ", 300.0) + " + along + " * 0.8") + ", 'N', " +
            rounded(along + " * ((k % 7) - 3) / 5.0") + ", " +
            rounded(along + " * ((k % 5) - 2) / 3.4") + ", round(CASE WHEN " + md +
            " > 300.0 THEN 36.87 ELSE 0 END, 6), (k * 37) % 360, 0.5, 'N', " +
            rounded(along + " * 0.6") + ", 'E' FROM w, s");
}

namespace {

// The few places where SQLite's SQL and PostgreSQL's differ.
struct Dialect {
    bool bPostgres = false;

    // A whole number written with at least nWidth digits, zeros in front.
    std::string Padded(const std::string& v, int nWidth) const
    {
        // PostgreSQL pads the text with lpad after a cast, while SQLite's printf pads the number;
        // with nWidth 10, 42 becomes 0000000042 either way.
        return bPostgres ? "lpad((" + v + ")::text, " + std::to_string(nWidth) + ", '0')"
                         : "printf('%0" + std::to_string(nWidth) + "d', " + v + ")";
    }
    std::string Larger(const std::string& a, const std::string& b) const
    {
        return (bPostgres ? "greatest(" : "max(") + a + ", " + b + ")";
    }
    std::string Smaller(const std::string& a, const std::string& b) const
    {
        return (bPostgres ? "least(" : "min(") + a + ", " + b + ")";
    }
    std::string Centimetres(const std::string& v) const
    {
        return bPostgres ? "round((" + v + ")::numeric, 2)" : "round(" + v + ", 2)";
    }
    // Wells 1 .. nWells as k, a whole number wide enough for the hashes.
    std::string Wells(int nWells) const
    {
        return "w(k) AS (SELECT " + std::string(bPostgres ? "CAST(1 AS BIGINT)" : "1") +
               " UNION ALL SELECT k + 1 FROM w WHERE k < " + std::to_string(nWells) + ")";
    }
};

// One of the names in a list, chosen by a whole number.
std::string Choose(const std::string& v, const std::vector<std::string>& names)
{
    // The value modulo the list size picks the name: with three names, 7 picks the second (7 % 3 =
    // 1).
    std::string out = "CASE (" + v + ") % " + std::to_string(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        out += " WHEN " + std::to_string(i) + " THEN '" + names[i] + "'";
    return out + " END";
}

}  // namespace

int AddProvinceWells(TestDatabase& db, int nWells, int nStations)
{
    Dialect sql;
    sql.bPostgres = db.Kind() == DbKind::PostgreSQL;
    // Multiplying by an odd number modulo 2^32 mixes the well numbers without
    // two wells meeting: one hash for the UWIs, one for the names.
    const std::string uwi = "'1' || " + sql.Padded("(k * 2246822519) % 4294967296", 10) +
                            " || 'W500'";
    const std::string wells = "WITH RECURSIVE " + sql.Wells(nWells) + " ";
    // One name in fifty is the name of the well before (a re-entry, a twin).
    const std::string x = "(CASE WHEN k % 50 = 0 THEN k - 1 ELSE k END * 2654435761) % 4294967296";
    // x is a hash of k, or of k - 1 on every fiftieth well. It is read as mixed-radix digits: % 7
    // picks the operator, / 7 % 5 the prefix and / 35 % 9 the field. The divisors 315, 5040,
    // 181440 and 22861440 pick the four location numbers. Each divisor is the product of the
    // ranges before it (35 = 7 × 5, 315 = 35 × 9, 5040 = 315 × 16).
    const std::string name =
        Choose(x, {"QUARLEX", "Northwind", "CARDIUM EXPL", "Bearpaw", "SUNDANCE", "pembina res",
                   "TOLVANE"}) +
        " || ' ' || " + Choose("(" + x + ") / 7", {"HZ ", "", "DD ", "", ""}) + " || " +
        Choose("(" + x + ") / 35", {"PEMBINA", "WILLESDEN GREEN", "Swan Hills", "KAYBOB",
                                    "FERRIER", "Carrot Creek", "WAPITI", "ELMWORTH", "Leduc"}) +
        " || ' ' || ((" + x + ") / 315 % 16 + 1) || '-' || ((" + x + ") / 5040 % 36 + 1) || '-' || ((" +
        x + ") / 181440 % 126 + 1) || '-' || ((" + x + ") / 22861440 % 30 + 1) || 'W5'";
    db.Exec(wells +
            "INSERT INTO QX_WELL (UWI, WELL_NAME, OPERATOR, LICENSEE, AGENT, ASSIGNED_FIELD, "
            "PROVINCE_STATE, COUNTRY, WELL_STATUS, KB_ELEV, GROUND_ELEV, DRILL_TOTAL_DEPTH, "
            "REMARK) SELECT " + uwi + ", " + name +
            ", 'QUARLEX', 'QUARLEX RESOURCES LTD', 'AGENT ' || (k % 97), 'FIELD ' || (k % 311), "
            "'AB', 'CANADA', 'PUMPING OIL', 900.5 + k % 400, 895.25 + k % 400, 2500 + k % 3000, "
            "'Licensed ' || k || '; drilled by rig ' || (k % 40) || ', surveyed by MWD; remarks "
            "kept from the licence application and the rig reports.' FROM w ORDER BY k");
    // The prognosis first, the definitive survey when drilled, an MWD survey.
    const std::string surveys = ", s(n, id, prog) AS (VALUES (0, 'PROG', 'y'), "
                                "(1, 'SYSTEM', 'N'), (2, 'MWD', 'N')) ";
    // This filter applies to surveys and stations alike. Wells with k divisible by 20 get no
    // SYSTEM survey (n = 1) and no SYSTEM stations, but keep their PROG and MWD ones.
    const std::string drilled = " WHERE NOT (n = 1 AND k % 20 = 0) ";
    db.Exec(wells + surveys +
            "INSERT INTO QX_DIRECTIONAL_SURVEY (UWI, ID, SURVEY_COMPANY, VERT_SECTION_PLANE, "
            "CALCULATION_METHOD, PROGNOSIS, REMARK) SELECT " + uwi +
            ", id, 'SURVEYCO', (k * 37) % 360, 'Minimum Curvature', prog, 'Survey ' || id || "
            "' of well ' || k FROM w, s" + drilled + "ORDER BY k, n");
    // A station every 30 m: vertical to 300 m, then slanted.
    const std::string md = "(i * 30.0 + n * 0.37)";
    const std::string along = sql.Larger(md + " - 300.0", "0.0");
    // A cross join of wells, surveys and station indexes gives nWells × 3 × nStations rows, less
    // the SYSTEM stations of every twentieth well.
    db.Exec(wells + surveys + ", st(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM st WHERE i < " +
            std::to_string(nStations - 1) +
            ") INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
            "TV_DEPTH, DERIVED_IND, DEVIATION_N, DEVIATION_E, DEVIATION_ANGLE, "
            "DEVIATION_AZIMUTH, DOG_LEG_SERVERITY, N_S_DIR, VERTICAL_SECTION, E_W_DIR) SELECT " +
            uwi + ", id, " + sql.Centimetres(md) + ", " +
            sql.Centimetres(sql.Smaller(md, "300.0") + " + " + along + " * 0.8") + ", 'N', " +
            sql.Centimetres(along + " * ((k % 7) - 3) / 5.0") + ", " +
            sql.Centimetres(along + " * ((k % 5) - 2) / 3.4") +
            ", 36.87, (k * 37) % 360, 0.5, 'N', " + sql.Centimetres(along + " * 0.6") +
            ", 'E' FROM w, s, st" + drilled + "ORDER BY k, n, i");
    // A server's autovacuum takes the tables' statistics a little after a
    // load; until then its planner guesses, and may guess a plan that reads
    // the surveys once per well.
    if (sql.bPostgres)
        for (const char* table : {"QX_WELL", "QX_DIRECTIONAL_SURVEY", "QX_DIRECTIONAL_SURVEY_POINT"})
            db.Exec(std::string("ANALYZE ") + table);
    // k runs 1 .. nWells and the multiples of 20 lack a SYSTEM survey, so 100 wells leave 5
    // without one and the call returns 95.
    return nWells - nWells / 20;
}

}  // namespace tvtest
