// Stations of wells shaped as directional surveys give them, for tests and
// benchmarks that fill a throw-away well database.
#pragma once

#include "tests/support/TestDatabase.h"

#include <vector>

namespace tvtest {

// A J-shaped well: vertical to the kick-off, then building 3 degrees per
// 30 m up to 60 degrees along the azimuth, one station every dStep of
// measured depth; depths rounded to centimetres, as the stations are stored.
std::vector<Station> JWell(int nStations, double dStep, double dAzimuth, double dKickOff = 300.0);

}  // namespace tvtest
