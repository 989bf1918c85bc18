// Stations of wells shaped as directional surveys give them, for tests and
// benchmarks that fill a throw-away well database.
#pragma once

#include "tests/support/TestDatabase.h"

#include <string>
#include <vector>

namespace tvtest {

// A J-shaped well: vertical to the kick-off, then building 3 degrees per
// 30 m up to 60 degrees along the azimuth, one station every dStep of
// measured depth; depths rounded to centimetres, as the stations are stored.
std::vector<Station> JWell(int nStations, double dStep, double dAzimuth, double dKickOff = 300.0);

// The UWI of generated well number n.
std::string GeneratedUwi(int n);

// Wells nFirst .. nFirst + nWells - 1 of an SQLite database, each with a
// well row, a SYSTEM survey and nStations stations about 2 m apart (vertical
// to 300 m, then slanted in a direction of its own), made by the database
// itself: fast enough for a million rows.
void AddGeneratedWells(TestDatabase& db, int nFirst, int nWells, int nStations);

}  // namespace tvtest
