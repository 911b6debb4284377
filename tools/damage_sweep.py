#!/usr/bin/env python3
"""Damage a save byte by byte and check that the game never uses it broken.

usage: damage_sweep.py --game BIN [--all | --flips N --cuts N] [--seed S]

A save is made by the game itself (a level, experience and a few counters),
then copies of it are damaged: one byte inverted, or the file cut short. The
game starts on each copy and reads its store. For each copy:
- the game must exit normally (a sanitizer build stops on any fault);
- a copy SQLite finds damaged must never be used in place: it is kept aside,
  byte for byte as it was;
- every value SQLite can still read from the damaged copy must be in the
  store the game plays on (none lost to the move aside).
With --all every byte is flipped and the file is cut at every 256 bytes.

Prints the figures and exits 1 on any crash, damaged save used in place, or
lost value.
"""
import argparse
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile


def run(game, save, script):
    return subprocess.run([game, "--headless", "--seed", "1", "--save", save], input=script, text=True, errors="replace",
                          capture_output=True, timeout=120)


def readable(path):
    """What SQLite reads from the file, and whether its full check passes."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        # Damage can leave text that is not UTF-8; such a key is not compared.
        db.text_factory = bytes
        try:
            ok = db.execute("PRAGMA integrity_check").fetchall() == [(b"ok",)]
        except (sqlite3.DatabaseError, UnicodeDecodeError):  # the error text itself may hold damaged bytes
            ok = False
        values = {}
        try:
            for key, value in db.execute("SELECT key, value FROM progress NOT INDEXED"):
                if isinstance(key, bytes) and isinstance(value, int) and -2**31 <= value < 2**31:
                    try:
                        values[key.decode("utf-8")] = value
                    except UnicodeDecodeError:
                        pass
        except (sqlite3.DatabaseError, UnicodeDecodeError):
            pass
        db.close()
        return ok, values
    except (sqlite3.DatabaseError, UnicodeDecodeError):
        return False, {}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--flips", type=int, default=24)
    parser.add_argument("--cuts", type=int, default=6)
    parser.add_argument("--seed", type=int, default=10)
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="bearsim-damage-") as work:
        base = os.path.join(work, "base.db")
        made = run(args.game, base, "store-set curLevel 10\nstore-set curExperience 3000\n"
                                    "store-set DenFound 1\nstore-set TreatCount0 3\nstore-set BonesFound 8\nquit\n")
        if made.returncode != 0:
            print(f"damage sweep: could not make the save: {made.stderr.strip()}")
            return 1
        original = open(base, "rb").read()
        rng = random.Random(args.seed)
        if args.all:
            flips = list(range(len(original)))
            cuts = list(range(0, len(original), 256))
        else:
            flips = sorted(rng.sample(range(len(original)), min(args.flips, len(original))))
            # The header is where SQLite's own checks are thinnest.
            flips = sorted(set(flips) | {18, 19, 47, 56})
            cuts = sorted(rng.sample(range(len(original)), min(args.cuts, len(original))))
        cases = [("flip", at) for at in flips] + [("cut", at) for at in cuts]

        crashes = used_broken = kept_aside = lost = 0
        failures = []
        for kind, at in cases:
            folder = tempfile.mkdtemp(dir=work)
            save = os.path.join(folder, "progress.db")
            damaged = bytearray(original)
            if kind == "flip":
                damaged[at] ^= 0xFF
            else:
                del damaged[at:]
            damaged = bytes(damaged)
            with open(save, "wb") as f:
                f.write(damaged)
            healthy, values = readable(save)
            with open(save, "wb") as f:  # as it was, before SQLite's reading touched anything
                f.write(damaged)
            result = run(args.game, save, "store\nquit\n")
            what = f"{kind} at byte {at}"
            if result.returncode != 0:
                crashes += 1
                failures.append(f"{what}: exit {result.returncode}: {result.stderr.strip()[-300:]}")
                continue
            aside = [name for name in os.listdir(folder) if ".damaged-" in name and not name.endswith(("-wal", "-shm"))]
            if aside:
                kept_aside += 1
                if open(os.path.join(folder, aside[0]), "rb").read() != damaged:
                    failures.append(f"{what}: the copy kept aside is not the file as it was")
                    used_broken += 1
            elif not healthy and damaged:
                used_broken += 1
                failures.append(f"{what}: SQLite finds the file damaged, yet the game used it in place")
            try:
                store = json.loads(result.stdout.splitlines()[0])["value"]
            except (IndexError, ValueError, KeyError):
                failures.append(f"{what}: no store answer: {result.stderr.strip()[-300:]}")
                continue
            missing = [key for key, value in values.items() if store.get(key) != value]
            if missing:
                lost += len(missing)
                failures.append(f"{what}: readable values lost: {', '.join(missing)}")

    print(f"damage sweep: {len(flips)} byte flips and {len(cuts)} cuts of a {len(original)}-byte save, "
          f"{crashes} crashes, {kept_aside} kept aside, {used_broken} damaged saves used in place, "
          f"{lost} readable values lost")
    for line in failures[:20]:
        print("  " + line)
    return 1 if crashes or used_broken or lost else 0


if __name__ == "__main__":
    sys.exit(main())
