#!/usr/bin/env python3
"""Writes the demo well database: db/demo_data.sql and the rock-symbol
metafiles in db/symbol/.

The output is deterministic (no clock, no system random source), so running
it again gives the same bytes. Standard library only.

    python3 db/make_demo.py [--out DIR]     (default: the folder of this file)

The demo area: a pad of three horizontal Cardium wells in LSD 6-15-059-10W5
(west-central Alberta), a directional well in the section south of the pad, a
vertical well about 27 km away (too far to show beside the pad), a Montney
horizontal well in NTS unit d-96-H/94-A-16 (north-east British Columbia) and a
licensed well without any survey.
"""

import argparse
import math
import os
import struct

PI = 3.1415926535           # the viewer's value
SECTION = 1609.344          # one mile
LSD = 402.336               # a quarter mile
ROAD = 20.1168              # one chain
MERIDIAN_LONGITUDE = {4: 110.0, 5: 114.0, 6: 118.0}


# ---------------------------------------------------------------- numbers

class Noise:
    """A small 64-bit LCG: the same sequence on every platform and version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) % 2**64

    def uniform(self, lo, hi):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return lo + (hi - lo) * ((self.state >> 11) / float(2**53))


def rnd(v, d):
    """Rounds for storage; never gives -0."""
    r = round(v, d)
    return 0.0 if r == 0 else r


def metres_per_degree(lat_deg):
    """Metres per degree of latitude and of longitude (the viewer's formula)."""
    p = lat_deg * PI / 180.0
    m_lat = 111132.92 - 559.82 * math.cos(2 * p) + 1.175 * math.cos(4 * p) - 0.0023 * math.cos(6 * p)
    m_long = 111412.84 * math.cos(p) - 93.5 * math.cos(3 * p) + 0.118 * math.cos(5 * p)
    return m_lat, m_long


def to_dms(deg):
    """Degrees, whole minutes and seconds (2 decimals) of a positive angle."""
    total = round(deg * 3600.0, 2)
    d = int(total // 3600)
    m = int((total - d * 3600) // 60)
    s = round(total - d * 3600 - m * 60, 2)
    return d, m, s


# ------------------------------------------------------------ land grids

# Section numbers by row (south to north) and column (west to east).
SECTION_ROWS = [
    [6, 5, 4, 3, 2, 1],
    [7, 8, 9, 10, 11, 12],
    [18, 17, 16, 15, 14, 13],
    [19, 20, 21, 22, 23, 24],
    [30, 29, 28, 27, 26, 25],
    [31, 32, 33, 34, 35, 36],
]
# LSD numbers by row (south to north) and column (west to east).
LSD_ROWS = [
    [4, 3, 2, 1],
    [5, 6, 7, 8],
    [12, 11, 10, 9],
    [13, 14, 15, 16],
]


def section_row_col(sec):
    for r, row in enumerate(SECTION_ROWS):
        if sec in row:
            return r, row.index(sec)
    raise ValueError(sec)


def lsd_centre(lsd):
    """Metres east and north of the section's south-west corner."""
    for r, row in enumerate(LSD_ROWS):
        if lsd in row:
            return (row.index(lsd) + 0.5) * LSD, (r + 0.5) * LSD
    raise ValueError(lsd)


def dls_to_latlong(east, north, sec, twp, rge, mer):
    """Approximate latitude and west longitude of a point given in metres east
    and north of a section's south-west corner (sections of one mile, road
    allowances of one chain: every column, and above rows 2, 4 and 6)."""
    row, col = section_row_col(sec)
    township_height = 6 * SECTION + 3 * ROAD
    range_width = 6 * (SECTION + ROAD)
    roads_below = sum(1 for r in (1, 3, 5) if r < row)
    lat = 49.0
    # Township south boundary, then the point (refined once for metres/degree).
    for _ in range(3):
        m_lat, _m = metres_per_degree(lat)
        lat = 49.0 + ((twp - 1) * township_height + row * SECTION + roads_below * ROAD + north) / m_lat
    _m, m_long = metres_per_degree(lat)
    cols_east = 5 - col
    west_of_range_east = cols_east * (SECTION + ROAD) + (SECTION - east)
    lon = MERIDIAN_LONGITUDE[mer] + ((rge - 1) * range_width + west_of_range_east) / m_long
    return lat, lon


# NTS offsets as the viewer applies them (degrees from the series' north-west corner).
NTS_SERIES = {92: (52.0, 128.0), 93: (56.0, 128.0), 94: (60.0, 128.0), 104: (60.0, 136.0)}
NTS_AREA = {'A': (3, 6), 'B': (3, 4), 'C': (3, 2), 'D': (3, 0), 'E': (2, 0), 'F': (2, 2),
            'G': (2, 4), 'H': (2, 6), 'I': (1, 6), 'J': (1, 4), 'K': (1, 2), 'L': (1, 0),
            'M': (0, 0), 'N': (0, 2), 'O': (0, 4), 'P': (0, 6)}
NTS_SHEET = {1: (0.75, 1.5), 2: (0.75, 1.0), 3: (0.75, 0.5), 4: (0.75, 0), 5: (0.5, 0),
             6: (0.5, 0.5), 7: (0.5, 1.0), 8: (0.5, 1.5), 9: (0.25, 1.5), 10: (0.25, 1.0),
             11: (0.25, 0.5), 12: (0.25, 0), 13: (0, 0), 14: (0, 0.5), 15: (0, 1.0), 16: (0, 1.5)}
NTS_BLOCK = {'A': (1 / 6, 0.375), 'B': (1 / 6, 0.25), 'C': (1 / 6, 0.125), 'D': (1 / 6, 0),
             'E': (1 / 12, 0), 'F': (1 / 12, 0.125), 'G': (1 / 12, 0.25), 'H': (1 / 12, 0.375),
             'I': (0, 0.375), 'J': (0, 0.25), 'K': (0, 0.125), 'L': (0, 0)}


def nts_to_latlong(series, area, sheet, block, unit, corner, ns, ew):
    """Latitude and west longitude of a point given from a corner of an NTS
    unit (units numbered from the south-east, westwards, rows northwards)."""
    n, w = NTS_SERIES[series]
    for table, key in ((NTS_AREA, area), (NTS_SHEET, sheet), (NTS_BLOCK, block)):
        dn, dw = table[key]
        n -= dn
        w -= dw
    row = (unit - 1) // 10           # 0 = southernmost
    col = (unit - 1) % 10            # 0 = easternmost
    s_unit = n - 1 / 12 + row / 120
    n_unit = s_unit + 1 / 120
    e_unit = w - 0.125 + col * 0.0125
    w_unit = e_unit + 0.0125
    m_lat, _m = metres_per_degree(s_unit)
    lat = s_unit + ns / m_lat if corner[0] == 'S' else n_unit - ns / m_lat
    _m, m_long = metres_per_degree(lat)
    lon = e_unit + ew / m_long if corner[1] == 'E' else w_unit - ew / m_long
    return lat, lon


# --------------------------------------------------------------- surveys

def min_curvature(stations, vs_azimuth):
    """stations: (md, inc, azi) in metres and degrees. Returns rows of
    (md, inc, azi, tvd, north, east, vs, dls per 30 m)."""
    out = []
    tvd = north = east = 0.0
    prev = None
    vs_a = math.radians(vs_azimuth)
    for md, inc, azi in stations:
        dls = 0.0
        if prev is not None:
            md1, i1, a1 = prev
            i1, a1, i2, a2 = map(math.radians, (i1, a1, inc, azi))
            cos_dl = math.cos(i2 - i1) - math.sin(i1) * math.sin(i2) * (1 - math.cos(a2 - a1))
            dl = math.acos(max(-1.0, min(1.0, cos_dl)))
            rf = 1.0 if dl < 1e-9 else 2.0 / dl * math.tan(dl / 2.0)
            dmd = md - md1
            north += dmd / 2 * (math.sin(i1) * math.cos(a1) + math.sin(i2) * math.cos(a2)) * rf
            east += dmd / 2 * (math.sin(i1) * math.sin(a1) + math.sin(i2) * math.sin(a2)) * rf
            tvd += dmd / 2 * (math.cos(i1) + math.cos(i2)) * rf
            dls = math.degrees(dl) * 30.0 / dmd if dmd > 0 else 0.0
        vs = north * math.cos(vs_a) + east * math.sin(vs_a)
        out.append((md, inc, azi, tvd, north, east, vs, dls))
        prev = (md, inc, azi)
    return out


def interp(x, x0, x1, y0, y1):
    if x <= x0:
        return y0
    if x >= x1:
        return y1
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def well_plan(legs, td, step, noise=None, start_az=0.0):
    """Stations every `step` metres (and at TD) from legs of
    (md_from, md_to, inc_from, inc_to, azi_from, azi_to). Outside the legs the
    hole is vertical. With noise, small MWD-like scatter is added."""
    mds = [round(i * step, 2) for i in range(int(td // step) + 1)]
    if mds[-1] < td:
        mds.append(td)
    stations = []
    azi_drift = start_az
    for md in mds:
        inc, azi = 0.0, None
        for m0, m1, i0, i1, a0, a1 in legs:
            if md < m0:
                break
            if md <= m1:
                inc, azi = interp(md, m0, m1, i0, i1), interp(md, m0, m1, a0, a1)
                break
            inc, azi = i1, a1          # past this leg: hold its end
        if md == 0:
            stations.append((0.0, 0.0, 0.0))
            continue
        if azi is None or inc < 3.0:
            # Near-vertical hole: a small inclination that wanders in azimuth.
            if noise:
                azi_drift = (azi_drift + noise.uniform(-25, 25)) % 360
                base = inc if azi is not None else 0.0
                inc = max(0.05, base + noise.uniform(0.15, 0.9))
                azi = azi_drift if azi is None else azi
            else:
                azi = 0.0 if azi is None else azi
        elif noise:
            inc += noise.uniform(-0.25, 0.25)
            azi += noise.uniform(-0.6, 0.6)
        stations.append((md, round(min(inc, 98.0), 2), round(azi % 360, 2)))
    return stations


# ---------------------------------------------------------- metafiles

META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_CREATEPENINDIRECT = 0x02FA
META_CREATEBRUSHINDIRECT = 0x02FC
META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_MOVETO = 0x0214
META_LINETO = 0x0213
META_POLYLINE = 0x0325
META_POLYGON = 0x0324
META_RECTANGLE = 0x041B
META_ELLIPSE = 0x0418
META_EOF = 0x0000

PS_SOLID, PS_NULL = 0, 5
BS_SOLID, BS_NULL = 0, 1


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


class Metafile:
    """A placeable Windows metafile built from a handful of records."""

    def __init__(self, width, height, inch=1440):
        self.width, self.height, self.inch = width, height, inch
        self.records = []
        self.slots = []              # object table: True where in use
        self.max_objects = 0
        self.record(META_SETWINDOWORG, 0, 0)
        self.record(META_SETWINDOWEXT, height, width)

    def record(self, function, *params):
        words = [p & 0xFFFF for p in params]
        self.records.append(struct.pack('<IH', 3 + len(words), function)
                            + struct.pack('<%dH' % len(words), *words))

    def _new_object(self):
        for i, used in enumerate(self.slots):
            if not used:
                self.slots[i] = True
                return i
        self.slots.append(True)
        self.max_objects = max(self.max_objects, len(self.slots))
        return len(self.slots) - 1

    def pen(self, style, width, colour):
        self.record(META_CREATEPENINDIRECT, style, width, 0, colour & 0xFFFF, colour >> 16)
        return self._new_object()

    def brush(self, style, colour):
        self.record(META_CREATEBRUSHINDIRECT, style, colour & 0xFFFF, colour >> 16, 0)
        return self._new_object()

    def select(self, index):
        self.record(META_SELECTOBJECT, index)

    def delete(self, index):
        self.record(META_DELETEOBJECT, index)
        self.slots[index] = False

    def move_to(self, x, y):
        self.record(META_MOVETO, y, x)

    def line_to(self, x, y):
        self.record(META_LINETO, y, x)

    def line(self, x0, y0, x1, y1):
        self.move_to(x0, y0)
        self.line_to(x1, y1)

    def polyline(self, points):
        self.record(META_POLYLINE, len(points), *[c for p in points for c in p])

    def polygon(self, points):
        self.record(META_POLYGON, len(points), *[c for p in points for c in p])

    def rectangle(self, left, top, right, bottom):
        self.record(META_RECTANGLE, bottom, right, top, left)

    def ellipse(self, left, top, right, bottom):
        self.record(META_ELLIPSE, bottom, right, top, left)

    def background(self, colour):
        """Fills the whole picture with one colour; returns nothing selected."""
        p = self.pen(PS_NULL, 0, 0)
        b = self.brush(BS_SOLID, colour)
        self.select(p)
        self.select(b)
        self.rectangle(0, 0, self.width + 1, self.height + 1)
        return p, b

    def data(self):
        self.record(META_EOF)
        body = b''.join(self.records)
        size_words = 9 + len(body) // 2
        max_record = max(struct.unpack_from('<I', r)[0] for r in self.records)
        header = struct.pack('<HHHIHIH', 1, 9, 0x0300, size_words,
                             max(self.max_objects, 1), max_record, 0)
        placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0,
                                self.width, self.height, self.inch, 0)
        checksum = 0
        for (word,) in struct.iter_unpack('<H', placeable):
            checksum ^= word
        return placeable + struct.pack('<H', checksum) + header + body


BLACK = rgb(0, 0, 0)
W, H = 640, 160   # logical picture; the viewer maps it to 64 x 16 pixels


def finish(mf, objects):
    for o in objects:
        mf.delete(o)
    return mf.data()


def sandstone():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(255, 236, 139)))
    dot_pen, dot_brush = mf.pen(PS_SOLID, 0, BLACK), mf.brush(BS_SOLID, BLACK)
    mf.select(dot_pen)
    mf.select(dot_brush)
    for r, y in enumerate((20, 60, 100, 140)):
        for k in range(8):
            x = 20 + 80 * k + (40 if r % 2 else 0)
            mf.ellipse(x - 9, y - 9, x + 9, y + 9)
    return finish(mf, objs + [dot_pen, dot_brush])


def dash(mf, x0, x1, y):
    """A horizontal dash that wraps round the right edge, so tiles join."""
    if x1 <= W:
        mf.line(x0, y, x1, y)
    else:
        mf.line(x0, y, W, y)
        mf.line(0, y, x1 - W, y)


def rule(mf, y, step=80):
    """A full-width line as a polyline with a point at every step (players
    differ on two-point polylines)."""
    mf.polyline([(x, y) for x in range(0, W + 1, step)])


def clip_x(points, x_min, x_max):
    """Clips a convex polygon to x_min <= x <= x_max (integer points)."""
    def cut(pts, inside, edge_x):
        out = []
        for i, p in enumerate(pts):
            q = pts[(i + 1) % len(pts)]
            if inside(p):
                out.append(p)
            if inside(p) != inside(q):
                t = (edge_x - p[0]) / (q[0] - p[0])
                out.append((edge_x, int(round(p[1] + t * (q[1] - p[1])))))
        return out
    pts = cut(points, lambda p: p[0] >= x_min, x_min)
    return cut(pts, lambda p: p[0] <= x_max, x_max)


def shale():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(176, 196, 170)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    mf.select(pen)
    for r, y in enumerate((20, 60, 100, 140)):
        for k in range(4):
            x = 20 + 160 * k + (80 if r % 2 else 0)
            dash(mf, x, x + 100, y)
    return finish(mf, objs + [pen])


def siltstone():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(222, 206, 150)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    brush = mf.brush(BS_SOLID, BLACK)
    mf.select(pen)
    mf.select(brush)
    for r, y in enumerate((20, 60, 100, 140)):
        for k in range(4):
            x = 10 + 160 * k + (80 if r % 2 else 0)
            dash(mf, x, x + 70, y)
            dot = (x + 107) % W
            mf.ellipse(dot - 7, y - 7, dot + 7, y + 7)
    return finish(mf, objs + [pen, brush])


def limestone():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(168, 210, 240)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    mf.select(pen)
    for r in range(4):
        y = 40 * r
        rule(mf, y)
        for k in range(8):
            x = 80 * k + (40 if r % 2 else 0)
            mf.line(x, y, x, y + 40)
    return finish(mf, objs + [pen])


def dolomite():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(214, 180, 232)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    hollow = mf.brush(BS_NULL, 0)
    mf.select(pen)
    mf.select(hollow)
    for r in range(4):
        y = 40 * r
        for k in range(8):
            x = 80 * k + (40 if r % 2 else 0)
            rhomb = [(x + 8, y + 32), (x + 28, y + 8), (x + 72, y + 8), (x + 52, y + 32)]
            if x + 72 <= W:
                mf.polygon(rhomb)
            else:
                # Crosses the right edge: its two halves, so the tiles join.
                mf.polygon(clip_x(rhomb, 0, W))
                mf.polygon(clip_x([(px - W, py) for px, py in rhomb], 0, W))
    return finish(mf, objs + [pen, hollow])


def conglomerate():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(250, 196, 120)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    hollow = mf.brush(BS_NULL, 0)
    mf.select(pen)
    mf.select(hollow)
    pebbles = [(40, 40, 26), (130, 110, 30), (220, 45, 18), (300, 115, 24), (380, 40, 28),
               (470, 105, 20), (550, 50, 30), (610, 125, 16), (90, 140, 12), (430, 140, 10)]
    for x, y, rad in pebbles:
        mf.ellipse(x - rad, y - rad, x + rad, y + rad)
    return finish(mf, objs + [pen, hollow])


def coal():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(20, 20, 20)))
    pen = mf.pen(PS_SOLID, 10, rgb(110, 110, 110))
    mf.select(pen)
    for y in (30, 80, 130):
        rule(mf, y, 160)
    return finish(mf, objs + [pen])


def anhydrite():
    mf = Metafile(W, H)
    objs = list(mf.background(rgb(246, 200, 222)))
    pen = mf.pen(PS_SOLID, 10, BLACK)
    mf.select(pen)
    # 45-degree hatching from bottom left to top right, cut at the frame;
    # the spacing divides the width, so the tiles join.
    for x in range(-H, W, 40):
        t0, t1 = max(0, -x), min(H, W - x)
        if t1 > t0:
            mf.line(x + t0, H - t0, x + t1, H - t1)
    return finish(mf, objs + [pen])


# SHORT_FORM, LONG_FORM, FILENAME (as stored), painter
SYMBOLS = [
    ('ss', 'Sandstone', 'sandstone.wmf', sandstone),
    ('sh', 'Shale', 'shale.wmf', shale),
    ('sltst', 'Siltstone', 'siltstone.wmf', siltstone),
    ('ls', 'Limestone', 'limestone.wmf', limestone),
    ('dol', 'Dolomite', 'dolomite.wmf', dolomite),
    ('cong', 'Conglomerate', 'conglomerate.wmf', conglomerate),
    # Stored blank-padded, as a fixed-width column would hand it over.
    ('coal', 'Coal', 'coal.wmf   ', coal),
    ('anhy', 'Anhydrite', 'anhydrite.wmf', anhydrite),
]

# Rock type (+ modifier), lower case -> symbol SHORT_FORM
SYMBOL_REFERENCES = [
    ('sh m gy', 'sh'), ('sh dk gy', 'sh'), ('sh gy', 'sh'),
    ('ss f gr', 'ss'), ('ss vf gr', 'ss'), ('ss m gr', 'ss'),
    ('slst', 'sltst'), ('lms', 'ls'), ('cgl', 'cong'),
]


# ------------------------------------------------------------------ SQL

def sql_value(v):
    if v is None:
        return 'NULL'
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    if isinstance(v, Num):
        return v.text()
    if isinstance(v, int):
        return str(v)
    raise TypeError(v)


class Num:
    """A number written with a fixed count of decimals."""

    def __init__(self, value, decimals=2):
        self.value, self.decimals = value, decimals

    def text(self):
        return '%.*f' % (self.decimals, rnd(self.value, self.decimals))


class Sql:
    def __init__(self):
        self.lines = []

    def comment(self, text):
        self.lines.append('')
        self.lines.append('-- ' + text)

    def insert(self, table, row):
        cols = [c for c, v in row if v is not None]
        vals = [sql_value(v) for c, v in row if v is not None]
        self.lines.append('INSERT INTO %s (%s) VALUES (%s);' % (table, ', '.join(cols), ', '.join(vals)))

    def text(self):
        return '\n'.join(self.lines).lstrip('\n') + '\n'


def N(v, d=2):
    return None if v is None else Num(v, d)


# ---------------------------------------------------------------- wells

class Well:
    def __init__(self, **kw):
        self.__dict__.update(kw)
        self.surveys = []        # (id, header dict, computed stations)


def dls_uwi(exc, lsd, sec, twp, rge, mer, event=0):
    return '1%02d%02d%02d%03d%02dW%d%02d' % (exc, lsd, sec, twp, rge, mer, event)


def make_wells():
    wells = []

    def dls_well(key, exc, lsd, sec, twp, rge, mer, east, north, **kw):
        lat, lon = dls_to_latlong(east, north, sec, twp, rge, mer)
        w = Well(key=key, uwi=dls_uwi(exc, lsd, sec, twp, rge, mer), system='DLS',
                 lsd=lsd, sec=sec, twp=twp, rge=rge, mer=mer, east=east, north=north,
                 lat=lat, lon=lon, province='AB',
                 surface_location='%02d-%02d-%03d-%02dW%d' % (lsd, sec, twp, rge, mer), **kw)
        wells.append(w)
        return w

    pad_e, pad_n = lsd_centre(6)
    pad_e, pad_n = round(pad_e - 15, 1), round(pad_n - 10, 1)
    dls_well('A', 0, 6, 15, 59, 10, 5, pad_e, pad_n,
             name='QUARLEX HZ CARSON 6-15-59-10', kb=792.4, ground=787.9,
             spud='2019-01-14', rr='2019-01-29', status='PUMPING OIL', direction='HORIZONTAL',
             term='CARDIUM', field='CARSON', licence='0491822', project='Carson Cardium Pad 6-15')
    dls_well('B', 2, 6, 15, 59, 10, 5, round(pad_e + 15, 1), pad_n,
             name='QUARLEX 102 HZ CARSON 6-15-59-10', kb=792.6, ground=788.1,
             spud='2019-01-30', rr='2019-02-12', status='PUMPING OIL', direction='HORIZONTAL',
             term='CARDIUM', field='CARSON', licence='0491823', project=None)
    dls_well('C', 3, 6, 15, 59, 10, 5, round(pad_e + 30, 1), pad_n,
             name="QUARLEX 103 HZ O'BRIEN CREEK 6-15-59-10", kb=792.5, ground=788.0,
             spud='2019-02-13', rr='2019-02-28', status='PUMPING OIL', direction='HORIZONTAL',
             term='CARDIUM', field='CARSON', licence='0491824', project="O'Brien Creek 103 Lateral")
    e14, n14 = lsd_centre(14)
    dls_well('D', 0, 14, 10, 59, 10, 5, round(e14 + 22, 1), round(n14 - 31, 1),
             name='QUARLEX CARSON 14-10-59-10', kb=795.1, ground=790.6,
             spud='2012-08-03', rr='2012-08-11', status='ABANDONED ZONE', direction='DIRECTIONAL',
             term='CARDIUM', field='CARSON', licence='0447310', project=None)
    e10, n10 = lsd_centre(10)
    dls_well('E', 0, 10, 22, 61, 12, 5, round(e10 - 40, 1), round(n10 + 18, 1),
             name='QUARLEX WHITECOURT 10-22-61-12', kb=838.2, ground=833.6,
             spud='2006-11-20', rr='2006-12-04', status='FLOWING GAS', direction='VERTICAL',
             term='MANNVILLE', field='WHITECOURT', licence='0365118', project='Whitecourt Mannville 10-22')
    e11, n11 = lsd_centre(11)
    dls_well('G', 0, 11, 14, 59, 10, 5, round(e11, 1), round(n11, 1),
             name='QUARLEX CARSON 11-14-59-10', kb=None, ground=789.3,
             spud=None, rr=None, status='LICENSED', direction='HORIZONTAL',
             term='CARDIUM', field='CARSON', licence='0502117', project=None)

    nts = dict(series=94, area='A', sheet=16, block='H', unit=96, qrt='D', corner='SE',
               ns=650.0, ew=210.0)
    lat, lon = nts_to_latlong(nts['series'], nts['area'], nts['sheet'], nts['block'],
                              nts['unit'], nts['corner'], nts['ns'], nts['ew'])
    wells.append(Well(key='F', uwi='200D096H094A1600', system='NTS', nts=nts, lat=lat, lon=lon,
                      province='BC', surface_location='d-096-H/094-A-16',
                      name='QUARLEX HZ BEATON d-96-H/94-A-16', kb=716.8, ground=711.3,
                      spud='2021-06-02', rr='2021-06-19', status='FLOWING GAS',
                      direction='HORIZONTAL', term='MONTNEY', field='BEATON RIVER',
                      licence='38114', project='Beaton Montney d-96-H'))
    return {w.key: w for w in wells}


def build_surveys(wells):
    """SYSTEM surveys for A to F and a prognosis (PLAN) survey for A."""

    def add(w, sid, stations, vs_az, prognosis, **hdr):
        rows = min_curvature(stations, vs_az)
        w.surveys.append((sid, dict(vs=vs_az, prognosis=prognosis, **hdr), rows))

    # Pad: vertical to the kick-off, 10 deg/30 m build to horizontal, a
    # 1700 m Cardium lateral whose inclination follows the gentle structure.
    def lateral(md0, td, azi):
        legs = []
        md = md0
        while md < td:
            nxt = min(md + 150.0, td)
            i0 = 90.0 + 0.6 * math.sin(2 * math.pi * (md - md0) / 900.0)
            i1 = 90.0 + 0.6 * math.sin(2 * math.pi * (nxt - md0) / 900.0)
            legs.append((md, nxt, i0, i1, azi, azi))
            md = nxt
        return legs

    a_legs = [(1450.0, 1720.0, 0.0, 90.0, 2.0, 2.0)] + lateral(1720.0, 3420.0, 2.0)
    add(wells['A'], 'SYSTEM', well_plan(a_legs, 3420.0, 30.0, Noise(11), 40.0), 2.0, 'N',
        kop=1450.0, company='Northgate Directional Ltd.', driller='R. Pelletier',
        mwd='K. Olafson', date='2019-01-28')
    add(wells['A'], 'PLAN', well_plan(a_legs, 3420.0, 30.0), 2.0, 'y',
        kop=1450.0, company='Quarlex Resources Ltd.', driller=None, mwd=None,
        date='2018-11-05', kind='PLAN')

    b_legs = [(1450.0, 1720.0, 0.0, 90.0, 182.0, 182.0)] + lateral(1720.0, 3390.0, 182.0)
    add(wells['B'], 'SYSTEM', well_plan(b_legs, 3390.0, 30.0, Noise(22), 200.0), 182.0, 'N',
        kop=1450.0, company='Northgate Directional Ltd.', driller='R. Pelletier',
        mwd='D. Nguyen', date='2019-02-11')

    # Nudged east near surface so that its lateral runs beside A's.
    c_legs = [(400.0, 535.0, 0.0, 15.0, 88.0, 88.0), (535.0, 835.0, 15.0, 15.0, 88.0, 88.0),
              (835.0, 970.0, 15.0, 0.0, 88.0, 88.0),
              (1463.0, 1733.0, 0.0, 90.0, 2.0, 2.0)] + lateral(1733.0, 3450.0, 2.0)
    add(wells['C'], 'SYSTEM', well_plan(c_legs, 3450.0, 30.0, Noise(33), 120.0), 2.0, 'N',
        kop=400.0, company='Northgate Directional Ltd.', driller='M. Cardinal',
        mwd='K. Olafson', date='2019-02-27')

    # J-shaped well, 15 m stations; its PROGNOSIS was never filled in.
    d_legs = [(900.0, 1200.0, 0.0, 25.0, 225.0, 225.0), (1200.0, 1800.0, 25.0, 25.0, 225.0, 225.0)]
    add(wells['D'], 'SYSTEM', well_plan(d_legs, 1800.0, 15.0, Noise(44), 300.0), 225.0, None,
        kop=900.0, company='Foothills Gyro Services', driller='T. Haugen', mwd=None,
        date='2012-08-10')

    add(wells['E'], 'SYSTEM', well_plan([], 2250.0, 15.0, Noise(55), 10.0), 0.0, 'N',
        kop=None, company='Foothills Gyro Services', driller=None, mwd='S. Brandt',
        date='2006-12-03')

    f_legs = [(1780.0, 2080.0, 0.0, 90.0, 340.0, 340.0)] + lateral(2080.0, 4280.0, 340.0)
    add(wells['F'], 'SYSTEM', well_plan(f_legs, 4280.0, 30.0, Noise(66), 300.0), 340.0, 'N',
        kop=1780.0, company='Peace Country Directional', driller='J. Wuttunee',
        mwd='A. Lindqvist', date='2021-06-18')


def tvd_to_md(rows, tvd):
    """Measured depth where the path first reaches a true vertical depth."""
    for p, q in zip(rows, rows[1:]):
        if p[3] <= tvd <= q[3] and q[3] > p[3]:
            return p[0] + (q[0] - p[0]) * (tvd - p[3]) / (q[3] - p[3])
    return None


def md_to_tvd(rows, md):
    for p, q in zip(rows, rows[1:]):
        if p[0] <= md <= q[0]:
            return p[3] + (q[3] - p[3]) * (md - p[0]) / (q[0] - p[0])
    return rows[-1][3]


# Formation tops by TVD below KB: (group, formation, member, era, period, age Ma, tvd)
CARDIUM_TOPS = [
    ('Edmonton', 'Horseshoe Canyon', None, 'Mesozoic', 'Cretaceous', 70.0, 310.0),
    ('', 'Bearpaw', None, 'Mesozoic', 'Cretaceous', 74.0, 610.0),
    ('Belly River', 'Belly River', None, 'Mesozoic', 'Cretaceous', 77.0, 690.0),
    ('', 'Lea Park', None, 'Mesozoic', 'Cretaceous', 80.0, 1128.0),
    ('Colorado', 'Wapiabi', None, 'Mesozoic', 'Cretaceous', 86.0, 1381.0),
    ('Colorado', 'Cardium', 'Raven River', 'Mesozoic', 'Cretaceous', 89.0, 1609.0),
]
FAR_TOPS = CARDIUM_TOPS[:5] + [
    ('Colorado', 'Cardium', None, 'Mesozoic', 'Cretaceous', 89.0, 1662.0),
    ('Colorado', 'Blackstone', None, 'Mesozoic', 'Cretaceous', 92.0, 1705.0),
    ('Colorado', 'Second White Specks', None, 'Mesozoic', 'Cretaceous', 94.0, 1893.0),
    ('Colorado', 'Base of Fish Scales', None, 'Mesozoic', 'Cretaceous', 98.0, 2006.0),
    ('Colorado', 'Viking', None, 'Mesozoic', 'Cretaceous', 100.0, 2088.0),
    ('Colorado', 'Joli Fou', None, 'Mesozoic', 'Cretaceous', 101.0, 2131.0),
    ('Mannville', 'Mannville', 'Glauconitic', 'Mesozoic', 'Cretaceous', 110.0, 2158.0),
]
MONTNEY_TOPS = [
    ('Fort St. John', 'Dunvegan', None, 'Mesozoic', 'Cretaceous', 96.0, 402.0),
    ('Fort St. John', 'Shaftesbury', None, 'Mesozoic', 'Cretaceous', 98.0, 690.0),
    ('Fort St. John', 'Cadotte', None, 'Mesozoic', 'Cretaceous', 104.0, 1105.0),
    ('Bullhead', 'Bluesky', None, 'Mesozoic', 'Cretaceous', 115.0, 1402.0),
    ('Bullhead', 'Gething', None, 'Mesozoic', 'Cretaceous', 120.0, 1431.0),
    ('Fernie', 'Nordegg', None, 'Mesozoic', 'Jurassic', 185.0, 1615.0),
    ('', 'Baldonnel', None, 'Mesozoic', 'Triassic', 230.0, 1702.0),
    ('', 'Charlie Lake', None, 'Mesozoic', 'Triassic', 235.0, 1741.0),
    ('', 'Halfway', None, 'Mesozoic', 'Triassic', 240.0, 1862.0),
    ('', 'Doig', None, 'Mesozoic', 'Triassic', 244.0, 1890.0),
    ('', 'Montney', 'Upper Montney', 'Mesozoic', 'Triassic', 249.0, 1944.0),
]


def lith(top, base, rock, modifier, desc, bedding='massive'):
    return (top, base, rock, modifier, desc, bedding)


DESC = {
    'ss': 'Sandstone: lt gy, f-m gr, sbrnd, wl srtd, qtz & chert, calc cmt, fr intgran por',
    'sh': 'Shale: m-dk gy, blky, sl calc, pyr, ip silty',
    'slst': 'Siltstone: gy-brn, arg, v calc, lam, tr carb mat',
    'cgl': 'Conglomerate: chert pebbles, blk & gy, rnd, sdy mtx, gd por',
    'coal': 'Coal: blk, vitr, brit',
    'ls': 'Limestone: lt brn, micxln, arg, foss frags',
    'dol': 'Dolomite: buff, f xln, sucrosic, ip vuggy',
    'anhy': 'Anhydrite: wh, microxln, nodular',
}


def write_data(out_dir):
    wells = make_wells()
    build_surveys(wells)
    sql = Sql()
    sql.lines.append('-- Demo well database: generated by db/make_demo.py; do not edit by hand.')

    # Wells, in the order a geologist would list them.
    sql.comment('Wells')
    for key in 'ABCDEFG':
        w = wells[key]
        last = w.surveys[0][2][-1] if w.surveys else None
        base_lat = base_lon = None
        if last is not None:
            m_lat, m_long = metres_per_degree(w.lat)
            base_lat = '%.6f' % (w.lat + last[4] / m_lat)
            base_lon = '%.6f' % (w.lon - last[5] / m_long)
        sql.insert('QX_WELL', [
            ('UWI', w.uwi), ('STORAGE_UNITS', 'M'),
            ('AGENT', 'Ironwood Drilling Ltd.' if w.spud else None),
            ('LICENSEE', 'Quarlex Resources Ltd.'), ('OPERATOR', 'Quarlex Resources Ltd.'),
            ('SURFACE_LONGITUDE', '%.6f' % w.lon), ('SURFACE_LATITUDE', '%.6f' % w.lat),
            ('SURFACE_NS', 'N'), ('SURFACE_EW', 'W'),
            ('BASE_LONGITUDE', base_lon), ('BASE_LATITUDE', base_lat),
            ('BASE_NS', 'N' if base_lat else None), ('BASE_EW', 'W' if base_lon else None),
            ('TERMINATING_FORM', w.term.upper()),
            ('ASSIGNED_FIELD', w.field), ('WELL_NAME', w.name),
            ('TVD_DEPTH', N(max(r[3] for r in w.surveys[0][2])) if w.surveys else None),
            ('SPUD_DATE', w.spud and w.spud + ' 00:00:00'),
            ('SHORT_NAME', w.surface_location),
            ('RIG_RELEASE_DATE', w.rr and w.rr + ' 00:00:00'),
            ('REF_ELEV', N(w.kb, 1)), ('PROVINCE_STATE', w.province),
            ('PROPRIETARY_IND', 'N'), ('DEVIATION_IND', 'Y' if w.direction != 'VERTICAL' else 'N'),
            ('COUNTRY', 'CANADA'), ('CONFIDLTY_IND', 'N'),
            ('PLOT_NAME', w.surface_location), ('ORIGINAL_UNITS', 'M'),
            ('KB_ELEV', N(w.kb, 1)), ('HOLE_DIRECTION', w.direction),
            ('GROUND_ELEV', N(w.ground, 1)), ('GOVT_ASSIGN_NUMBER', w.licence),
            ('GEOLOGIC_PROVINCE', 'Western Canada Sedimentary Basin'),
            ('FINAL_DRILL_DATE', w.rr and w.rr + ' 00:00:00'),
            ('FIELD_POOL_WILDCAT', w.field), ('ELEVATION_REF', 'KB' if w.kb else 'GR'),
            ('DRILL_TOTAL_DEPTH', N(last[0]) if last else None),
            ('KB_TO_GROUND', N(w.kb - w.ground, 1) if w.kb else None),
            ('REMARK', "Licensed location, not yet drilled. No directional survey on file."
             if not w.surveys else None),
            ('WELL_STATUS', w.status), ('SURFACE_LOCATION', w.surface_location),
        ])

    # Surveys and their stations.
    for key in 'ABCDEF':
        w = wells[key]
        for sid, h, rows in w.surveys:
            sql.comment('Survey %s of %s (%s), %d stations' % (sid, w.uwi, w.name, len(rows)))
            kop = h['kop']
            kop_row = min(rows, key=lambda r: abs(r[0] - kop)) if kop is not None else None
            sql.insert('QX_DIRECTIONAL_SURVEY', [
                ('UWI', w.uwi), ('ID', sid), ('SURVEY_COMPANY', h['company']),
                ('DIRECTIONAL_DRILLER', h['driller']), ('MWD_HAND', h['mwd']),
                ('SURVEY_TYPE', h.get('kind', 'MWD')),
                ('SURVEY_MODE', 'PLANNED' if sid == 'PLAN' else 'DEFINITIVE'),
                ('SURVEY_DATE', h['date'] + ' 00:00:00'),
                ('CALCULATION_METHOD', 'MINIMUM CURVATURE'),
                ('VERT_SECTION_PLANE', N(h['vs'])),
                ('KICK_OFF_DEPTH', N(kop_row[0]) if kop_row else None),
                ('KICK_OFF_TVD', N(kop_row[3]) if kop_row else None),
                ('TIE_IN_DEPTH', N(0.0)), ('TIE_IN_TVD', N(0.0)),
                ('REMARK', 'Tied in at KB. Dogleg severity per 30 m.'),
                ('KICKOFF_INC', N(kop_row[1], 5) if kop_row else None),
                ('KICKOFF_AZ', N(kop_row[2], 5) if kop_row else None),
                ('KICKOFF_E', N(kop_row[5], 5) if kop_row else None),
                ('KICKOFF_N', N(kop_row[4], 5) if kop_row else None),
                ('KICKOFF_VSEC', N(kop_row[6], 5) if kop_row else None),
                ('KICKOFF_DOGLEG', N(kop_row[7], 5) if kop_row else None),
                ('TIEIN_DOGLEG', N(0.0, 5)), ('TIEIN_VSEC', N(0.0, 5)),
                ('TIEIN_N', N(0.0, 5)), ('TIEIN_E', N(0.0, 5)),
                ('TIEIN_AZ', N(0.0, 5)), ('TIEIN_INC', N(0.0, 5)),
                ('DLSC', N(30.0, 5)), ('PROGNOSIS', h['prognosis']),
            ])
            for md, inc, azi, tvd, north, east, vs, dls in rows:
                sql.insert('QX_DIRECTIONAL_SURVEY_POINT', [
                    ('UWI', w.uwi), ('DIR_SURVEY_ID', sid),
                    ('MEASURED_DEPTH', N(md)), ('TV_DEPTH', N(tvd)), ('DERIVED_IND', 'N'),
                    ('DEVIATION_N', N(north)), ('DEVIATION_E', N(east)),
                    ('DEVIATION_ANGLE', N(inc)), ('DEVIATION_AZIMUTH', N(azi)),
                    ('DOG_LEG_SERVERITY', N(dls)),
                    ('N_S_DIR', 'S' if rnd(north, 2) < 0 else 'N'),
                    ('VERTICAL_SECTION', N(vs)),
                    ('E_W_DIR', 'W' if rnd(east, 2) < 0 else 'E'),
                    ('MISRUN', 'N'),
                ])

    # Surface locations (COORD_TYPE 1). Every field is filled in range: the
    # Select Survey dialog validates all of them, DLS and NTS alike.
    sql.comment('Surface locations (COORD_TYPE 1) and hard boundaries (COORD_TYPE 2)')
    for key in 'ABCDEFG':
        w = wells[key]
        (dn, mn, sn), (dw, mw, sw) = to_dms(w.lat), to_dms(w.lon)
        if w.system == 'DLS':
            loc = [('EAST', N(w.east)), ('NORTH', N(w.north)), ('UNIT', N(1, 0)),
                   ('CORNER', 'SE'), ('BLOCK', None), ('QRT_UNIT', None), ('ROAD', N(20.12)),
                   ('TWN', N(w.twp, 0)), ('SEC', N(w.sec, 0)), ('SERIES', N(100, 2)),
                   ('SHEET', N(1, 2)), ('NS_CORNER', N(0.0)), ('EW_CORNER', N(0.0)),
                   ('AREA', 'A')]
            mer, rge = w.mer, w.rge
        else:
            n = w.nts
            loc = [('EAST', N(0.0)), ('NORTH', N(0.0)), ('UNIT', N(n['unit'], 0)),
                   ('CORNER', n['corner']), ('BLOCK', n['block']), ('QRT_UNIT', n['qrt']),
                   ('ROAD', N(20.12)), ('TWN', N(1, 0)), ('SEC', N(1, 0)),
                   ('SERIES', N(n['series'], 2)), ('SHEET', N(n['sheet'], 2)),
                   ('NS_CORNER', N(n['ns'])), ('EW_CORNER', N(n['ew'])), ('AREA', n['area'])]
            mer, rge = 1, 1
        sql.insert('QX_SURVEY_COORDS', [('UWI', w.uwi)] + loc + [
            ('DEG_N', N(dn, 6)), ('MIN_N', N(mn, 6)), ('SEC_N', N(sn, 6)),
            ('DEG_W', N(dw, 6)), ('MIN_W', N(mw, 6)), ('SEC_W', N(sw, 6)),
            ('MERIDIAN', N(mer, 0)), ('RANGE', N(rge, 0)), ('COORD_TYPE', N(1, 0))])

    # Hard boundaries: A's lease edges as a latitude and a longitude (150 m
    # beyond the toe, 250 m west of the pad); C's in metres from the borehole.
    a = wells['A']
    toe = a.surveys[0][2][-1]
    m_lat, m_long = metres_per_degree(a.lat)
    (dn, mn, sn) = to_dms(a.lat + (toe[4] + 150.0) / m_lat)
    (dw, mw, sw) = to_dms(a.lon + 250.0 / m_long)
    sql.insert('QX_SURVEY_COORDS', [
        ('UWI', a.uwi), ('DEG_N', N(dn, 6)), ('MIN_N', N(mn, 6)), ('SEC_N', N(sn, 6)),
        ('DEG_W', N(dw, 6)), ('MIN_W', N(mw, 6)), ('SEC_W', N(sw, 6)), ('COORD_TYPE', N(2, 0))])
    sql.insert('QX_SURVEY_COORDS', [
        ('UWI', wells['C'].uwi), ('DEG_N', N(1950.0, 6)), ('MIN_N', N(-987, 6)),
        ('SEC_N', N(0.0, 6)), ('DEG_W', N(300.0, 6)), ('MIN_W', N(0.0, 6)),
        ('SEC_W', N(0.0, 6)), ('COORD_TYPE', N(2, 0))])

    # Formation tops: log picks where the path crosses each top, sample picks
    # a little off, a prognosis top below the lateral, one top without depths.
    sql.comment('Formation tops')
    plans = {'A': CARDIUM_TOPS, 'B': CARDIUM_TOPS, 'C': CARDIUM_TOPS, 'D': CARDIUM_TOPS,
             'E': FAR_TOPS, 'F': MONTNEY_TOPS}
    for key in 'ABCDEF':
        w = wells[key]
        rows = w.surveys[0][2]
        shift = {'A': 0.0, 'B': 1.8, 'C': -1.2, 'D': 6.5, 'E': 0.0, 'F': 0.0}[key]
        n = 0
        for group, form, member, era, period, age, tvd in plans[key]:
            tvd = tvd + shift
            md = tvd_to_md(rows, tvd)
            n += 1
            log = md is not None and n % 4 != 2
            sql.insert('QX_FORMATION', [
                ('UWI', w.uwi), ('ID', N(n, 0)), ('ERA', era), ('PERIOD', period),
                ('AGE', N(age, 3)), ('FORMATION_GROUP', group or None), ('FORMATION', form),
                ('MEMBER', member), ('SHORT_FORMATION', form[:4].upper()),
                ('BOUNDARY_TYPE', 'CONFORMABLE'),
                ('SAMPLE_TOP_MD', N(md + 2.0) if md is not None else None),
                ('SAMPLE_TOP_TVD', N(md_to_tvd(rows, md + 2.0)) if md is not None else None),
                ('LOG_TOP_MD', N(md) if log else None),
                ('LOG_TOP_TVD', N(tvd) if log else None),
                ('SEQ_NO', N(n, 0)), ('DISPLAY_TYPE', N(2 if log else 1, 0)),
            ])
        if key in 'AF':
            n += 1
            below = {'A': ('Colorado', 'Blackstone', 1668.0), 'F': ('', 'Belloy', 2141.0)}[key]
            sql.insert('QX_FORMATION', [
                ('UWI', w.uwi), ('ID', N(n, 0)), ('ERA', 'Mesozoic' if key == 'A' else 'Paleozoic'),
                ('PERIOD', 'Cretaceous' if key == 'A' else 'Permian'),
                ('FORMATION_GROUP', below[0] or None), ('FORMATION', below[1]),
                ('PROGNOSIS_TOP_TVD', N(below[2])), ('SEQ_NO', N(n, 0)), ('DISPLAY_TYPE', N(0, 0)),
                ('EVALUATION', 'Not penetrated; prognosed from offset wells.'),
            ])
        if key == 'A':
            n += 1
            sql.insert('QX_FORMATION', [
                ('UWI', w.uwi), ('ID', N(n, 0)), ('FORMATION', 'Paskapoo'),
                ('SEQ_NO', N(n, 0)), ('DISPLAY_TYPE', N(1, 0)),
                ('EVALUATION', 'Surface formation; no pick.'),
            ])

    # Lithology (measured depths): the vertical and build part by formation,
    # the lateral in stretches as the cuttings showed them.
    sql.comment('Lithology')
    lith_plans = {}
    for key in 'ABC':
        rows = wells[key].surveys[0][2]
        land = {'A': 1720.0, 'B': 1720.0, 'C': 1733.0}[key]
        td = rows[-1][0]
        m = lambda t: round(tvd_to_md(rows, t), 1)
        lat_units = [('ss', 'f gr'), ('slst', ''), ('ss', 'vf gr'), ('cgl', ''), ('ss', 'f gr'),
                     ('sh', 'dk gy'), ('ss', 'm gr')]
        cuts = [land, land + 290, land + 420, land + 800, land + 880, land + 1330, land + 1400, td]
        lith_plans[key] = [
            lith(m(1040.0), m(1046.0), 'coal', '', DESC['coal'], 'laminated'),
            lith(m(1046.0), m(1128.0), 'ss', 'f gr', DESC['ss']),
            lith(m(1128.0), m(1381.0), 'sh', 'm gy', DESC['sh'], 'laminated'),
            lith(m(1381.0), m(1609.0), 'sh', 'dk gy', DESC['sh'], 'laminated'),
            lith(m(1609.0), land, 'ss', 'f gr', DESC['ss']),
        ] + [lith(cuts[i], cuts[i + 1], r, mod, DESC[r], 'cross-bedded' if r == 'ss' else 'massive')
             for i, (r, mod) in enumerate(lat_units)]
    rows_e = wells['E'].surveys[0][2]
    me = lambda t: round(tvd_to_md(rows_e, t), 1)
    lith_plans['E'] = [
        lith(me(1381.0), me(1662.0), 'sh', 'dk gy', DESC['sh']),
        lith(me(1662.0), me(1680.0), 'ss', 'f gr', DESC['ss']),
        lith(me(1680.0), me(1893.0), 'sh', 'm gy', DESC['sh']),
        lith(me(1893.0), me(1915.0), 'lms', '', DESC['ls'], 'laminated'),
        lith(me(1915.0), me(2088.0), 'sh', 'dk gy', DESC['sh']),
        lith(me(2088.0), me(2120.0), 'ss', 'vf gr', DESC['ss']),
        lith(me(2158.0), me(2166.0), 'coal', '', DESC['coal'], 'laminated'),
        lith(me(2166.0), rows_e[-1][0], 'ss', 'm gr', DESC['ss'], 'cross-bedded'),
    ]
    rows_f = wells['F'].surveys[0][2]
    mf_ = lambda t: round(tvd_to_md(rows_f, t), 1)
    lith_plans['F'] = [
        lith(mf_(1615.0), mf_(1702.0), 'sh', 'dk gy', DESC['sh']),
        lith(mf_(1702.0), mf_(1741.0), 'dol', '', DESC['dol']),
        lith(mf_(1741.0), mf_(1770.0), 'anhy', '', DESC['anhy'], 'nodular'),
        lith(mf_(1770.0), mf_(1862.0), 'dol', '', DESC['dol']),
        lith(mf_(1862.0), mf_(1890.0), 'ss', 'f gr', DESC['ss']),
        lith(mf_(1890.0), mf_(1944.0), 'sh', 'dk gy', DESC['sh']),
        lith(mf_(1944.0), rows_f[-1][0], 'slst', '', DESC['slst'], 'laminated'),
    ]
    for key in 'ABCEF':
        w = wells[key]
        rows = w.surveys[0][2]
        for seq, (top, base, rock, mod, desc, bedding) in enumerate(lith_plans[key], 1):
            sql.insert('QX_LITH_MAJOR_ROCK_TYPE', [
                ('UWI', w.uwi), ('LITH_LOG_ID', 'CUTTINGS'), ('TOP_DEPTH', N(top)),
                ('BASE_DEPTH', N(base)), ('MAJOR_ROCK_TYPE', rock), ('ROCK_MODIFIER', mod or None),
                ('BEDDING_TYPE', bedding), ('SEQ_NO', N(seq, 0)),
                ('MAJOR_ROCK_TYPE_PCT', N(90 if rock in ('ss', 'sh') else 80, 0)),
                ('CAT_DISPLAY_IND', 'Y'), ('DRILLED_SECTION', 'Y'),
                ('BRIEF_CMT', desc.split(':')[0]), ('LITH_DESC', desc),
                ('TVD_EXTENT_TOP', N(-300.0)), ('TVD_EXTENT_BASE', N(300.0)),
            ])
    sql.comment('Lithology percentages')
    for i, (top, base, rock, mod, desc, bedding) in enumerate(lith_plans['A'][4:9], 1):
        sql.insert('QX_PERCENT_LAYER', [
            ('ID', 'PL%d' % i), ('UWI', wells['A'].uwi), ('TOP_DEPTH', N(top)),
            ('BASE_DEPTH', N(base)), ('PCTVAL', N(90 if rock == 'ss' else 70, 0))])

    # Symbols and the references that map rock types with modifiers to them.
    sql.comment('Rock symbols')
    for short, long_form, filename, _paint in SYMBOLS:
        sql.insert('QX_SYMBOL', [
            ('SHORT_FORM', short), ('CATEGORY', 'rock'), ('LONG_FORM', long_form),
            ('FILENAME', filename), ('ORIGINAL_SCALE', N(1, 0)), ('WIDTH', N(W, 0)),
            ('HEIGHT', N(H, 0)), ('REPEATABLE', 'Y'), ('MIN_SCREEN_SCALE', N(0, 0)),
            ('MIN_PRINTER_SCALE', N(0, 0)), ('ALIGNMENT', 'L'), ('SCALING_X', 'Y'),
            ('SCALING_Y', 'Y'), ('BACKGROUND_COLOR', '16777215'), ('SYMBOL_TYPE', 'WMF'),
            ('UDC', 'N')])
    for ref, short in SYMBOL_REFERENCES:
        sql.insert('QX_SYMBOL_REFERENCE', [
            ('REF_SHORT_FORM', ref), ('REF_CATEGORY', 'rock'), ('CATEGORY', 'rock'),
            ('SHORT_FORM', short)])

    # Steering: segments along the laterals (dip angle 90 = flat, a 3 m
    # fault), the Cardium target zone and the type-log offset.
    sql.comment('Segments, steering zones and steering references')
    for key, throw_at in (('A', 2350.0), ('B', 2500.0), ('C', 2380.0)):
        w = wells[key]
        rows = w.surveys[0][2]
        land = {'A': 1720.0, 'B': 1720.0, 'C': 1733.0}[key]
        td = rows[-1][0]
        cuts = [land, land + 280, throw_at, throw_at + 350, throw_at + 750, td]
        angles = [90.5, 89.2, 90.8, 90.3, 89.6]
        throws = [0.0, 0.0, 3.0, 3.0, 3.0]
        azi = w.surveys[0][1]['vs']
        for i in range(5):
            sql.insert('QX_SEGMENTS', [
                ('UWI', w.uwi), ('MD_TOP_DEPTH', N(cuts[i])), ('MD_BASE_DEPTH', N(cuts[i + 1])),
                ('RSD_TOP_DEPTH', N(md_to_tvd(rows, cuts[i]))),
                ('RSD_BASE_DEPTH', N(md_to_tvd(rows, cuts[i + 1]))),
                ('SEG_ANGLE', N(angles[i])), ('SEG_AZIMUTH', N(azi)), ('SEG_THROW', N(throws[i])),
                ('SEG_COLOR', N(rgb(128, 64, 0), 0)), ('SEG_ON', N(1, 0))])
        for depth, clr, size, ltype, label, top, base in (
                (1614.0, rgb(0, 160, 0), 2, 0, 'Cardium sand top', 1, 0),
                (1621.0, rgb(0, 0, 255), 1, 2, 'Target', 0, 0),
                (1628.0, rgb(200, 0, 0), 2, 0, 'Cardium sand base', 0, 1)):
            sql.insert('QX_STEER_ZONES', [
                ('UWI', w.uwi), ('RSD_DEPTH', N(depth)), ('CLR', N(clr, 0)),
                ('LINE_SIZE', N(size, 0)), ('LINE_TYPE', N(ltype, 0)), ('LBLTXT', label),
                ('TOP_OF_ZONE', N(top, 0)), ('BASE_OF_ZONE', N(base, 0))])
        land_row = min(rows, key=lambda r: abs(r[0] - land))
        sql.insert('QX_STEER_REF', [
            ('UWI', w.uwi), ('MD_DEPTH', N(land_row[0])), ('VS_DEPTH', N(land_row[6])),
            ('DIP_ANGLE', N(0.5)), ('AZIMUTH', N(azi)), ('TYPE_OFFSET', N(2.5)),
            ('IN_ZONE', N(92.5)), ('OUT_ZONE', N(7.5))])

    # Projects: their IDs become the window title of the well on display.
    sql.comment('Projects')
    for key in 'ACEF':
        w = wells[key]
        sql.insert('QX_PROJECT', [
            ('ID', w.project), ('OBJ_TYPE', 'WELL'), ('REMARK', 'Demo project'),
            ('CREATOR', 'QUARLEX'), ('CREATION_DATE', '2018-10-01 00:00:00'),
            ('START_DATE', (w.spud or '2018-10-01') + ' 00:00:00'),
            ('END_DATE', (w.rr or '2018-10-01') + ' 00:00:00'),
            ('CLIENT', 'Quarlex Resources Ltd.'), ('CLIENT_CONTACT_1', 'Operations Geology'),
            ('CONTRACTOR', 'Ironwood Drilling Ltd.'), ('PRIMARY_UWI', w.uwi),
            ('MEASURE_UNITS', 'M'), ('SURVEY_SYS', w.system), ('TP_NAME', w.surface_location)])

    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, 'demo_data.sql'), 'w', newline='\n') as f:
        f.write(sql.text())
    sym_dir = os.path.join(out_dir, 'symbol')
    os.makedirs(sym_dir, exist_ok=True)
    for _short, _long, filename, paint in SYMBOLS:
        with open(os.path.join(sym_dir, filename.strip()), 'wb') as f:
            f.write(paint())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--out', default=here, help='folder for demo_data.sql and symbol/')
    write_data(ap.parse_args().out)


if __name__ == '__main__':
    main()
