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

}  // namespace tvtest
