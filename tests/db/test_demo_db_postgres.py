#!/usr/bin/env python3
"""Loads the schema and the demo data into the PostgreSQL test server
(TOLVANE_PG_* from db/pg_cluster.sh) in a schema of its own, checks that every
row arrived and that the PostgreSQL ODBC driver logs in with the password and
refuses a wrong one. Exits 77 (skipped) without a server."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_demo_db as demo  # noqa: E402

KEYS = ('HOST', 'PORT', 'DATABASE', 'USER', 'PASSWORD')
PG = {k: os.environ.get('TOLVANE_PG_' + k, '') for k in KEYS}
TABLES = ['QX_DIRECTIONAL_SURVEY', 'QX_DIRECTIONAL_SURVEY_POINT', 'QX_WELL', 'QX_PROJECT',
          'QX_SURVEY_COORDS', 'QX_FORMATION', 'QX_LITH_MAJOR_ROCK_TYPE', 'QX_SYMBOL',
          'QX_SYMBOL_REFERENCE', 'QX_SEGMENTS', 'QX_STEER_REF', 'QX_STEER_ZONES', 'QX_PERCENT_LAYER']


def psql(*args, input_text=None):
    env = dict(os.environ, PGPASSWORD=PG['PASSWORD'], PGCONNECT_TIMEOUT='10')
    cmd = ['psql', '-X', '-q', '-A', '-t', '-v', 'ON_ERROR_STOP=1', '-h', PG['HOST'], '-p', PG['PORT'],
           '-U', PG['USER'], '-d', PG['DATABASE']] + list(args)
    return subprocess.run(cmd, input=input_text, env=env, capture_output=True, text=True, check=False)


class DemoOnPostgres(unittest.TestCase):
    def setUp(self):
        # Other suites use the same database: keep to a schema of our own.
        self.schema = 'tv_demo_%d' % os.getpid()
        self.addCleanup(psql, '-c', 'DROP SCHEMA IF EXISTS %s CASCADE' % self.schema)

    def test_schema_and_demo_data_load(self):
        run = psql('-c', 'SET client_min_messages = warning',
                   '-c', 'CREATE SCHEMA %s' % self.schema, '-c', 'SET search_path = %s' % self.schema,
                   '-f', os.path.join(demo.DB_DIR, 'schema.sql'),
                   '-f', os.path.join(demo.DB_DIR, 'demo_data.sql'),
                   *sum((['-c', 'SELECT COUNT(*) FROM %s' % t] for t in TABLES), []))
        self.assertEqual(run.returncode, 0, run.stderr)
        counts = [int(x) for x in run.stdout.split()]
        with tempfile.TemporaryDirectory() as tmp:
            con = demo.load_sqlite(os.path.join(tmp, 'demo.sqlite'))
            expected = [con.execute('SELECT COUNT(*) FROM %s' % t).fetchone()[0] for t in TABLES]
            con.close()
        self.assertEqual(counts, expected)
        self.assertTrue(all(expected))

        # Numbers stay numbers, and the quoted well name arrives intact.
        run = psql('-c', 'SET search_path = %s' % self.schema, '-c',
                   "SELECT COUNT(*) FROM QX_WELL WHERE WELL_NAME LIKE '%O''BRIEN%'", '-c',
                   "SELECT MAX(TV_DEPTH) > 1600 FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = '%s'" % demo.PAD[0])
        self.assertEqual(run.stdout.split(), ['1', 't'], run.stderr)

    def test_odbc_driver_logs_in_with_the_password_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            ini = os.path.join(tmp, 'odbc.ini')
            with open(ini, 'w') as f:
                f.write('[TolvanePG]\nDriver=PostgreSQL ANSI\nServername=%s\nPort=%s\nDatabase=%s\n'
                        % (PG['HOST'], PG['PORT'], PG['DATABASE']))
            env = dict(os.environ, ODBCINI=ini)

            def isql(password):
                return subprocess.run(['isql', '-b', 'TolvanePG', PG['USER'], password], input='SELECT 42\n',
                                      env=env, capture_output=True, text=True, check=False)

            good = isql(PG['PASSWORD'])
            self.assertEqual(good.returncode, 0, good.stdout + good.stderr)
            self.assertIn('42', good.stdout)
            self.assertNotEqual(isql(PG['PASSWORD'] + 'x').returncode, 0)


if __name__ == '__main__':
    if not all(PG.values()):
        print('TOLVANE_PG_* not set: no PostgreSQL server to test against')
        sys.exit(77)
    unittest.main()
