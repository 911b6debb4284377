#!/usr/bin/env python3
"""Kill the game at disk writes and check that no answered write is lost.

usage: kill_sweep.py --game BIN --shim SO [--all | --kills N] [--writes N] [--level-up]

A console script writes --writes keys, one per line. The game is first run
whole to count its disk writes and syncs; then it is killed (SIGKILL, through
the preloaded write-fault shim) at one of them, before or after the call, and
started again. Every write the console answered before the kill must read back
with its value, and the save must never be found damaged. With --all every
write is a kill point (both sides); otherwise --kills points spread evenly.

With --level-up the killed play is one level-up instead (level 2 with 1,000
experience gains 1,000): after every kill the save must hold the level and
experience from before the change or from after it, never a mix.

Prints the figures (writes, kills, answered writes checked, lost, kept aside)
and exits 1 if anything was lost, torn or kept aside.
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
    parser.add_argument("--level-up", action="store_true", help="kill during one level-up instead")
    args = parser.parse_args()
    if args.level_up:
        return level_up_sweep(args)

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
        points = kill_points(args, total)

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


def kill_points(args, total):
    if args.all:
        return [(n, mode) for n in range(1, total + 1) for mode in ("kill-before", "kill-after")]
    step = max(1, total // max(1, args.kills))
    return [(n, "kill-before" if i % 2 == 0 else "kill-after")
            for i, n in enumerate(range(1, total + 1, step))][:args.kills]


def level_and_experience(game, save):
    again = run(game, save, "store\nquit\n")
    try:
        store = json.loads(again.stdout.splitlines()[0])["value"]
    except (IndexError, ValueError, KeyError):
        return None, again.stderr
    return (store.get("curLevel"), store.get("curExperience")), again.stderr


def level_up_sweep(args):
    setup = "store-set curLevel 2\nstore-set curExperience 1000\nquit\n"
    change = "call SimManager.GainExperience 1000\nquit\n"
    with tempfile.TemporaryDirectory(prefix="bearsim-levelup-") as work:
        def fresh():
            folder = tempfile.mkdtemp(dir=work)
            save = os.path.join(folder, "progress.db")
            run(args.game, save, setup)
            return folder, save

        folder, save = fresh()
        before, _ = level_and_experience(args.game, save)
        count_file = os.path.join(work, "count")
        run(args.game, save, change, {"LD_PRELOAD": args.shim, "BEARSIM_FAULT_COUNT": count_file})
        after, _ = level_and_experience(args.game, save)
        total = int(open(count_file).read())
        points = kill_points(args, total)
        kills = torn = kept_aside = 0
        seen = {}
        for n, mode in points:
            folder, save = fresh()
            killed = run(args.game, save, change,
                         {"LD_PRELOAD": args.shim, "BEARSIM_FAULT_AT": str(n), "BEARSIM_FAULT_MODE": mode})
            kills += killed.returncode in (-9, 137)
            state, stderr = level_and_experience(args.game, save)
            if any(".damaged-" in name for name in os.listdir(folder)) or "damaged" in stderr:
                kept_aside += 1
            seen[state] = seen.get(state, 0) + 1
            torn += state not in (before, after)
    found = ", ".join(f"level {s[0]} with {s[1]} experience: {c}" if s else f"unreadable: {c}"
                      for s, c in sorted(seen.items(), key=lambda item: str(item[0])))
    print(f"kill sweep (level-up): {total} disk writes and syncs per level-up, {kills} kills, "
          f"{torn} torn (neither level {before[0]}/{before[1]} nor {after[0]}/{after[1]}), {kept_aside} kept aside; "
          f"found {found}")
    return 1 if torn or kept_aside or kills == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
