#!/usr/bin/env python3
"""make_store_seed.py PATH: writes a small save in the game's own layout, the
store fuzzer's starting point (a progress table with a level and counters)."""
import os
import sqlite3
import sys

path = sys.argv[1]
if not os.path.exists(path):
    db = sqlite3.connect(path)
    db.executescript("CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                     "INSERT INTO progress VALUES ('curLevel', 10), ('curExperience', 3000), ('DenFound', 1);")
    db.close()
