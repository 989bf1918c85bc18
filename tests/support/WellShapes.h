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
// well row, a SYSTEM survey and nStations stations dStep metres apart
// (vertical to 300 m, then slanted in a direction of its own), made by the
// database itself: fast enough for a million rows. Numbers are stored to
// the centimetre, to the millimetre where the stations are closer than a
// centimetre (a feed logging every few millimetres), so that no two
// stations share a depth.
void AddGeneratedWells(TestDatabase& db, int nFirst, int nWells, int nStations,
                       double dStep = 2.05);

// A province's well database, on either kind, made by the database itself:
// nWells wells whose UWIs and names follow neither each other nor the order
// the rows were written in (names of operators, fields and locations, some
// in mixed case, one name in fifty that of the well before), each with a
// well row filled as licences fill it, and three surveys written one after
// the other: a prognosis (PROGNOSIS 'y'), the definitive SYSTEM survey and
// an MWD survey, each of nStations stations. One well in twenty has no
// SYSTEM survey yet. Returns how many wells have one.
int AddProvinceWells(TestDatabase& db, int nWells, int nStations);

}  // namespace tvtest
