#!/usr/bin/env python3
"""Kill the game at disk writes and check that no answered write is lost.

usage: kill_sweep.py --game BIN --shim SO [--all | --kills N] [--writes N]

A console script writes --writes keys, one per line. The game is first run
whole to count its disk writes and syncs; then it is killed (SIGKILL, through
the preloaded write-fault shim) at one of them, before or after the call, and
started again. Every write the console answered before the kill must read back
with its value, and the save must never be found damaged. With --all every
write is a kill point (both sides); otherwise --kills points spread evenly.

Prints the figures (writes, kills, answered writes checked, lost, kept aside)
and exits 1 if anything was lost or kept aside.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def run(game, save, script, env=None):
    full_env = dict(os.environ)
    # An AddressSanitizer build wants its runtime first; the shim is plain C.
    full_env["ASAN_OPTIONS"] = full_env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    full_env.update(env or {})
    return subprocess.run([game, "--headless", "--seed", "1", "--save", save], input=script, text=True, errors="replace",
                          capture_output=True, env=full_env, timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--writes", type=int, default=12, help="keys the script writes")
    parser.add_argument("--kills", type=int, default=16, help="kill points, spread over all writes")
    parser.add_argument("--all", action="store_true", help="kill at every write and sync, before and after")
    args = parser.parse_args()

    keys = [f"sweep{i:03d}" for i in range(args.writes)]
    lines = [f"store-set {key} {1000 + i}" for i, key in enumerate(keys)]
    script = "\n".join(lines) + "\nquit\n"
    with tempfile.TemporaryDirectory(prefix="bearsim-kill-") as work:
        count_file = os.path.join(work, "count")
        first = run(args.game, os.path.join(work, "count.db"), script,
                    {"LD_PRELOAD": args.shim, "BEARSIM_FAULT_COUNT": count_file})
        if first.returncode != 0 or not os.path.exists(count_file):
            print(f"kill sweep: the game did not run through ({first.returncode}): {first.stderr.strip()}")
            return 1
        total = int(open(count_file).read())
        if args.all:
            points = [(n, mode) for n in range(1, total + 1) for mode in ("kill-before", "kill-after")]
        else:
            step = max(1, total // max(1, args.kills))
            points = [(n, "kill-before" if i % 2 == 0 else "kill-after")
                      for i, n in enumerate(range(1, total + 1, step))][:args.kills]

        kills = checked = lost = kept_aside = 0
        failures = []
        for n, mode in points:
            save_dir = tempfile.mkdtemp(dir=work)
            save = os.path.join(save_dir, "progress.db")
            killed = run(args.game, save, script,
                         {"LD_PRELOAD": args.shim, "BEARSIM_FAULT_AT": str(n), "BEARSIM_FAULT_MODE": mode})
            if killed.returncode == -9 or killed.returncode == 137:
                kills += 1
            # The first answer is the first store-set's; every answer came
            # after its write was committed.
            answered = sum(1 for line in killed.stdout.splitlines() if line.strip())
            answered = min(answered, len(keys))
            again = run(args.game, save, "store\nquit\n")
            if any(".damaged-" in name for name in os.listdir(save_dir)) or "damaged" in again.stderr:
                kept_aside += 1
                failures.append(f"write {n} ({mode}): the save was found damaged: {again.stderr.strip()}")
            try:
                store = json.loads(again.stdout.splitlines()[0])["value"]
            except (IndexError, ValueError, KeyError):
                failures.append(f"write {n} ({mode}): the save could not be read back: {again.stderr.strip()}")
                lost += answered
                continue
            for i in range(answered):
                checked += 1
                if store.get(keys[i]) != 1000 + i:
                    lost += 1
                    failures.append(f"write {n} ({mode}): answered {keys[i]} = {1000 + i} reads {store.get(keys[i])}")

    print(f"kill sweep: {total} disk writes and syncs per run, {len(points)} kill points, {kills} kills, "
          f"{checked} answered writes checked, {lost} lost, {kept_aside} kept aside")
    for line in failures[:20]:
        print("  " + line)
    return 1 if lost or kept_aside or kills == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
