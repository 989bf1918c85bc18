#!/usr/bin/env python3
"""Checks the demo well database: it loads into a fresh SQLite file, its
surveys are consistent minimum-curvature surveys, exactly the intended wells
are offered for display, the land locations agree with the UWIs, every rock
type finds a valid symbol metafile, and the set-up script makes a working
ODBC data source."""

import math
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get('TOLVANE_SOURCE_DIR') or os.path.abspath(
    os.path.join(os.path.dirname(__file__), '..', '..'))
DB_DIR = os.path.join(ROOT, 'db')
sys.path.insert(0, DB_DIR)
import make_demo  # noqa: E402

PAD = ['100061505910W500', '102061505910W500', '103061505910W500']
NEAR = '100141005910W500'
FAR = '100102206112W500'
NTS = '200D096H094A1600'
NO_SURVEY = '100111405910W500'
OFFERED = set(PAD + [NEAR, FAR, NTS])

OFFER_FILTER = "(PROGNOSIS <> 'y' OR PROGNOSIS IS NULL) AND ID = 'SYSTEM'"

# Record functions the symbol files may use (the viewer's player knows these).
ALLOWED_RECORDS = {0x020B, 0x020C, 0x02FA, 0x02FC, 0x012D, 0x01F0, 0x0214, 0x0213,
                   0x0325, 0x0324, 0x041B, 0x0418, 0x0000}


def read_sql(name):
    with open(os.path.join(DB_DIR, name)) as f:
        return f.read()


def load_sqlite(path):
    con = sqlite3.connect(path)
    con.executescript(read_sql('schema.sql'))
    con.executescript(read_sql('demo_data.sql'))
    con.commit()
    return con


def lat_long(row):
    """Latitude and longitude in degrees from DEG/MIN/SEC, minutes and
    seconds counting only when above 0 (as the viewer reads them)."""
    dn, mn, sn, dw, mw, sw = row
    lat = dn + (mn / 60 if mn > 0 else 0) + (sn / 3600 if sn > 0 else 0)
    lon = dw + (mw / 60 if mw > 0 else 0) + (sw / 3600 if sw > 0 else 0)
    return lat, lon


def metafile_problems(data):
    """Returns what is wrong with a placeable metafile ([] when sound)."""
    if len(data) < 22 + 18:
        return ['too short']
    problems = []
    key, = struct.unpack_from('<I', data, 0)
    if key != 0x9AC6CDD7:
        problems.append('placeable key %08X' % key)
    checksum = 0
    for (w,) in struct.iter_unpack('<H', data[:20]):
        checksum ^= w
    if checksum != struct.unpack_from('<H', data, 20)[0]:
        problems.append('checksum')
    left, top, right, bottom, inch = struct.unpack_from('<hhhhH', data, 6)
    if not (left == 0 and top == 0 and right > 0 and bottom > 0 and inch > 0):
        problems.append('bounding box')
    mt_type, header_words, version, size_words, objects, max_record, _ = \
        struct.unpack_from('<HHHIHIH', data, 22)
    if (mt_type, header_words, version) != (1, 9, 0x0300):
        problems.append('metafile header')
    if size_words * 2 != len(data) - 22:
        problems.append('size %d words for %d bytes' % (size_words, len(data) - 22))
    pos, biggest, last = 22 + 18, 0, None
    while pos < len(data):
        rec_words, function = struct.unpack_from('<IH', data, pos)
        if rec_words < 3 or pos + rec_words * 2 > len(data):
            problems.append('record size at %d' % pos)
            break
        if function not in ALLOWED_RECORDS:
            problems.append('record %04X' % function)
        if function in (0x0325, 0x0324):
            count, = struct.unpack_from('<H', data, pos + 6)
            if rec_words != 4 + 2 * count:
                problems.append('point count at %d' % pos)
        if function == 0x012D or function == 0x01F0:
            index, = struct.unpack_from('<H', data, pos + 6)
            if index >= objects:
                problems.append('object %d of %d' % (index, objects))
        biggest = max(biggest, rec_words)
        last = function
        pos += rec_words * 2
    if last != 0x0000:
        problems.append('no EOF record at the end')
    if biggest != max_record:
        problems.append('largest record %d, header says %d' % (biggest, max_record))
    return problems


class DemoDatabase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='tolvane-demo-')
        cls.con = load_sqlite(os.path.join(cls.tmp, 'demo.sqlite'))

    @classmethod
    def tearDownClass(cls):
        cls.con.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def q(self, sql, *args):
        return self.con.execute(sql, args).fetchall()

    def test_generator_output_is_committed(self):
        out = os.path.join(self.tmp, 'regen')
        make_demo.write_data(out)
        with open(os.path.join(out, 'demo_data.sql')) as f:
            self.assertEqual(f.read(), read_sql('demo_data.sql'),
                             'demo_data.sql is stale: run db/make_demo.py')
        made = sorted(os.listdir(os.path.join(out, 'symbol')))
        self.assertEqual(made, sorted(os.listdir(os.path.join(DB_DIR, 'symbol'))))
        for name in made:
            with open(os.path.join(out, 'symbol', name), 'rb') as a, \
                    open(os.path.join(DB_DIR, 'symbol', name), 'rb') as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_exactly_the_intended_wells_are_offered(self):
        offered = set()
        for (uwi,) in self.q('SELECT UWI FROM QX_WELL ORDER BY WELL_NAME'):
            # The query the well list makes for each well.
            if self.q("SELECT ID FROM QX_DIRECTIONAL_SURVEY WHERE UWI = ? AND " + OFFER_FILTER, uwi):
                offered.add(uwi)
        self.assertEqual(offered, OFFERED)
        self.assertEqual(self.q('SELECT COUNT(*) FROM QX_WELL WHERE UWI = ?', NO_SURVEY), [(1,)])
        self.assertEqual(self.q('SELECT COUNT(*) FROM QX_DIRECTIONAL_SURVEY WHERE UWI = ?', NO_SURVEY), [(0,)])
        # A quoted name that must survive the trip, and a prognosis beside a SYSTEM survey.
        self.assertEqual(len(self.q("SELECT 1 FROM QX_WELL WHERE WELL_NAME LIKE '%''%'")), 1)
        prognosis = self.q("SELECT UWI, ID FROM QX_DIRECTIONAL_SURVEY WHERE PROGNOSIS = 'y'")
        self.assertEqual(prognosis, [(PAD[0], 'PLAN')])
        self.assertTrue(self.q("SELECT 1 FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = ? AND DIR_SURVEY_ID = 'PLAN'", PAD[0]))

    def test_stations_follow_minimum_curvature(self):
        surveys = self.q('SELECT UWI, ID, VERT_SECTION_PLANE FROM QX_DIRECTIONAL_SURVEY')
        for uwi, sid, vs_az in surveys:
            with self.subTest(uwi=uwi, survey=sid):
                self.assertIsNotNone(vs_az)
                rows = self.q('SELECT MEASURED_DEPTH, DEVIATION_ANGLE, DEVIATION_AZIMUTH, TV_DEPTH, '
                              'DEVIATION_N, DEVIATION_E, VERTICAL_SECTION, DOG_LEG_SERVERITY '
                              'FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = ? AND DIR_SURVEY_ID = ? '
                              'ORDER BY MEASURED_DEPTH', uwi, sid)
                self.assertTrue(100 <= len(rows) <= 300, len(rows))
                self.assertEqual(rows[0][:1] + rows[0][3:6], (0, 0, 0, 0))
                tvd = n = e = 0.0
                for prev, cur in zip(rows, rows[1:]):
                    md1, i1, a1 = prev[0], math.radians(prev[1]), math.radians(prev[2])
                    md2, i2, a2 = cur[0], math.radians(cur[1]), math.radians(cur[2])
                    self.assertGreater(md2, md1)
                    dl = math.acos(max(-1.0, min(1.0, math.cos(i2 - i1)
                                                 - math.sin(i1) * math.sin(i2) * (1 - math.cos(a2 - a1)))))
                    rf = 1.0 if dl < 1e-9 else 2 / dl * math.tan(dl / 2)
                    half = (md2 - md1) / 2 * rf
                    n += half * (math.sin(i1) * math.cos(a1) + math.sin(i2) * math.cos(a2))
                    e += half * (math.sin(i1) * math.sin(a1) + math.sin(i2) * math.sin(a2))
                    tvd += half * (math.cos(i1) + math.cos(i2))
                    at = 'MD %.2f' % md2
                    self.assertAlmostEqual(cur[3], tvd, delta=0.02, msg=at)
                    self.assertAlmostEqual(cur[4], n, delta=0.02, msg=at)
                    self.assertAlmostEqual(cur[5], e, delta=0.02, msg=at)
                    vs = n * math.cos(math.radians(vs_az)) + e * math.sin(math.radians(vs_az))
                    self.assertAlmostEqual(cur[6], vs, delta=0.02, msg=at)
                    self.assertAlmostEqual(cur[7], math.degrees(dl) * 30 / (md2 - md1), delta=0.02, msg=at)
                    self.assertLessEqual(cur[3], md2 + 0.01, at)

    def test_spacing_from_the_pad(self):
        def position(uwi):
            return lat_long(self.q('SELECT DEG_N, MIN_N, SEC_N, DEG_W, MIN_W, SEC_W FROM QX_SURVEY_COORDS '
                                   'WHERE UWI = ? AND COORD_TYPE = 1', uwi)[0])

        lat0, lon0 = position(PAD[0])
        m_lat, m_long = make_demo.metres_per_degree(lat0)

        def offsets(uwi):
            lat, lon = position(uwi)
            return (lat - lat0) * m_lat, (lon - lon0) * m_long

        for uwi in PAD[1:]:
            ns, ew = offsets(uwi)
            self.assertLess(math.hypot(ns, ew), 50, uwi)        # one pad
        ns, ew = offsets(NEAR)
        self.assertLess(max(abs(ns), abs(ew)), 10000)
        self.assertGreater(math.hypot(ns, ew), 500)
        ns, ew = offsets(FAR)
        self.assertGreater(max(abs(ns), abs(ew)), 10000)        # too far apart

    def test_surface_locations_match_the_uwis(self):
        rows = self.q('SELECT UWI, EAST, NORTH, UNIT, CORNER, BLOCK, QRT_UNIT, ROAD, TWN, SEC, SERIES, '
                      'SHEET, NS_CORNER, EW_CORNER, AREA, DEG_N, MIN_N, SEC_N, DEG_W, MIN_W, SEC_W, '
                      'MERIDIAN, RANGE FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 1')
        wells = {u for (u,) in self.q('SELECT UWI FROM QX_WELL')}
        self.assertEqual({r[0] for r in rows}, wells)
        self.assertEqual(len(rows), len(wells))
        for (uwi, east, north, unit, corner, block, qrt, road, twn, sec, series, sheet, ns, ew, area,
             dn, mn, sn, dw, mw, sw, mer, rge) in rows:
            with self.subTest(uwi=uwi):
                # Every field within what the Select Survey dialog accepts.
                self.assertTrue(0 <= east <= 1609.344 and 0 <= north <= 1609.344)
                self.assertTrue(1 <= unit <= 100 and 0 <= road <= 100 and 1 <= twn <= 126)
                self.assertTrue(1 <= sec <= 36 and 92 <= series <= 104 and 1 <= sheet <= 16)
                self.assertTrue(1 <= rge <= 30 and 0 <= mer <= 8)
                self.assertTrue(0 <= dn <= 360 and 0 <= mn <= 60 and 0 <= sn <= 60)
                self.assertTrue(0 <= dw <= 360 and 0 <= mw <= 60 and 0 <= sw <= 60)
                lat, lon = lat_long((dn, mn, sn, dw, mw, sw))
                if uwi[0] == '1':
                    self.assertFalse(block)                      # read as a DLS location
                    lsd, u_sec, u_twp, u_rge, u_mer = (int(uwi[3:5]), int(uwi[5:7]), int(uwi[7:10]),
                                                       int(uwi[10:12]), int(uwi[13]))
                    self.assertEqual((sec, twn, rge, mer), (u_sec, u_twp, u_rge, u_mer))
                    ce, cn = make_demo.lsd_centre(lsd)
                    self.assertLessEqual(abs(east - ce), make_demo.LSD / 2)
                    self.assertLessEqual(abs(north - cn), make_demo.LSD / 2)
                    exp_lat, exp_lon = make_demo.dls_to_latlong(east, north, sec, twn, rge, mer)
                    self.assertTrue(53.0 < lat < 55.0 and 114.0 < lon < 118.0)   # west of the 5th meridian
                else:
                    self.assertEqual((uwi[3], int(uwi[4:7]), uwi[7], int(uwi[8:11]), uwi[11], int(uwi[12:14])),
                                     (qrt, unit, block, series, area, sheet))
                    exp_lat, exp_lon = make_demo.nts_to_latlong(int(series), area, int(sheet), block,
                                                                int(unit), corner, ns, ew)
                    self.assertTrue(lon > 120.0 and lat > 56.0)       # north-east British Columbia
                m_lat, m_long = make_demo.metres_per_degree(lat)
                self.assertLess(abs(lat - exp_lat) * m_lat, 1.0)
                self.assertLess(abs(lon - exp_lon) * m_long, 1.0)
        boundaries = self.q('SELECT UWI, MIN_N FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 2 ORDER BY UWI')
        self.assertEqual([u for u, _ in boundaries], sorted([PAD[0], PAD[2]]))
        self.assertIn(-987, [m for _, m in boundaries])              # one given in metres

    def test_every_rock_type_finds_a_sound_symbol_file(self):
        rocks = self.q('SELECT DISTINCT MAJOR_ROCK_TYPE, ROCK_MODIFIER FROM QX_LITH_MAJOR_ROCK_TYPE')
        self.assertGreater(len(rocks), 5)
        for rock, modifier in rocks:
            name = (rock + (' ' + modifier if modifier else '')).lower()
            with self.subTest(rock=name):
                ref = self.q("SELECT SHORT_FORM FROM QX_SYMBOL_REFERENCE WHERE REF_SHORT_FORM = ? "
                             "AND REF_CATEGORY = 'rock' AND CATEGORY = 'rock'", name)
                key = ref[0][0] if ref else name
                sym = self.q("SELECT FILENAME FROM QX_SYMBOL WHERE SHORT_FORM = ? AND CATEGORY = 'rock'", key)
                self.assertTrue(sym, 'no symbol for ' + name)
        for (filename,) in self.q('SELECT FILENAME FROM QX_SYMBOL'):
            path = os.path.join(DB_DIR, 'symbol', filename.rstrip())
            with self.subTest(symbol=filename), open(path, 'rb') as f:
                self.assertEqual(metafile_problems(f.read()), [])
        # Texture matching is by substring: no file name may hold another.
        names = [f.rstrip() for (f,) in self.q('SELECT FILENAME FROM QX_SYMBOL')]
        for a in names:
            self.assertEqual([b for b in names if a in b], [a])

    def test_geology_and_steering_rows_fit_their_wells(self):
        for uwi, md, tvd in self.q('SELECT UWI, LOG_TOP_MD, LOG_TOP_TVD FROM QX_FORMATION '
                                   'WHERE LOG_TOP_MD IS NOT NULL'):
            td, = self.q('SELECT MAX(MEASURED_DEPTH) FROM QX_DIRECTIONAL_SURVEY_POINT '
                         "WHERE UWI = ? AND DIR_SURVEY_ID = 'SYSTEM'", uwi)[0]
            self.assertTrue(0 < md <= td and tvd <= md + 0.01, (uwi, md, tvd))
        for uwi, top, base in self.q('SELECT UWI, TOP_DEPTH, BASE_DEPTH FROM QX_LITH_MAJOR_ROCK_TYPE'):
            self.assertLess(top, base, uwi)
        for uwi, in self.q("SELECT DISTINCT UWI FROM QX_STEER_ZONES"):
            self.assertEqual(self.q('SELECT SUM(TOP_OF_ZONE), SUM(BASE_OF_ZONE) FROM QX_STEER_ZONES '
                                    'WHERE UWI = ?', uwi), [(1, 1)])
            self.assertEqual(len(self.q('SELECT 1 FROM QX_STEER_REF WHERE UWI = ?', uwi)), 1)
            self.assertGreater(len(self.q('SELECT 1 FROM QX_SEGMENTS WHERE UWI = ?', uwi)), 1)
        for (primary,) in self.q('SELECT PRIMARY_UWI FROM QX_PROJECT'):
            self.assertIn(primary, OFFERED)
        self.assertEqual(self.q('SELECT COUNT(*) FROM QX_PROJECT WHERE PRIMARY_UWI = ?', PAD[0]), [(1,)])


class DemoDataSource(unittest.TestCase):
    """db/make_demo_db.sh and the data source it writes, through unixODBC."""

    def setUp(self):
        self.build = tempfile.mkdtemp(prefix='tolvane-demo-build-')

    def tearDown(self):
        shutil.rmtree(self.build, ignore_errors=True)

    def make(self):
        subprocess.run([os.path.join(DB_DIR, 'make_demo_db.sh'), self.build], check=True)

    def isql(self, statement):
        env = dict(os.environ, ODBCINI=os.path.join(self.build, 'demo', 'odbc.ini'))
        run = subprocess.run(['isql', '-b', '-d|', '-x0x09', 'QUARLEX Demo'], input=statement + '\n',
                             env=env, capture_output=True, text=True, check=False)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        return run.stdout

    def test_data_source_and_program_folder(self):
        self.make()
        out = self.isql("SELECT COUNT(*) FROM QX_WELL WHERE WELL_NAME LIKE '%O''BRIEN%'")
        self.assertIn('1', out.split())
        with open(os.path.join(self.build, 'demo', 'odbc.ini')) as f:
            ini = f.read()
        self.assertIn('[QUARLEX Demo]', ini)
        self.assertIn('Driver=SQLite3', ini)
        self.assertIn('Database=' + os.path.join(os.path.realpath(self.build), 'demo', 'quarlex_demo.sqlite'), ini)
        symbols = sorted(os.listdir(os.path.join(self.build, 'bin', 'symbol')))
        self.assertEqual(symbols, sorted(os.listdir(os.path.join(DB_DIR, 'symbol'))))
        with open(os.path.join(self.build, 'bin', 'QUARLEX32.INI')) as f:
            profile = f.read()
        for line in ('[Data Transfer Parameters]', 'DSN=QUARLEX Demo', 'UserID=quarlex', '[General]',
                     'Dynaset=y', 'CursorLib=n', 'Database Name=QUARLEX Demo'):
            self.assertIn(line, profile.splitlines())

    def test_running_again_keeps_saved_rows_the_profile_and_the_users_data_sources(self):
        self.make()
        self.isql("INSERT INTO QX_SURVEY_COORDS (UWI, COORD_TYPE) VALUES ('SAVED', 2)")
        ini = os.path.join(self.build, 'bin', 'QUARLEX32.INI')
        with open(ini, 'a') as f:
            f.write('Quick Dictionary Load=y\n')
        # A data source of the user's beside the demo's, and the demo's own
        # section edited by hand.
        odbc_ini = os.path.join(self.build, 'demo', 'odbc.ini')
        with open(odbc_ini) as f:
            demo = f.read()
        own = '[QUARLEX Imperial Field]\nDriver=SQLite3\nDatabase=/srv/wells/field.sqlite\n'
        with open(odbc_ini, 'w') as f:
            f.write(own + '\n' + demo.replace('Timeout=2000', 'Timeout=1'))
        self.make()
        self.make()
        self.assertIn('1', self.isql("SELECT COUNT(*) FROM QX_SURVEY_COORDS WHERE UWI = 'SAVED'").split())
        with open(ini) as f:
            self.assertIn('Quick Dictionary Load=y', f.read())
        with open(odbc_ini) as f:
            kept = f.read()
        self.assertIn(own, kept)
        self.assertEqual(kept.count('[QUARLEX Demo]'), 1)
        self.assertIn('Timeout=2000', kept)
        self.assertNotIn('Timeout=1\n', kept)


if __name__ == '__main__':
    unittest.main()
