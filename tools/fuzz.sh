#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS] [TARGET...] : builds the libFuzzer targets (the `fuzz`
# preset, clang 14) and runs each for SECONDS (default 30), or for as long as
# one likes with SECONDS=0 (until Ctrl-C). Targets: world console store_open
# (default: all three).
#
# Each target starts from its seeds (fuzz/seeds/TARGET, plus the default world
# for the world loader) and keeps what it learns in build/fuzz/corpus/TARGET, so
# later runs go on from there. A crash is written to build/fuzz/crashes/ and
# makes the script exit 1; turn it into a test before fixing it.
set -uo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

seconds=${1:-30}
shift || true
targets=("$@")
(( ${#targets[@]} > 0 )) || targets=(world console store_open)

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "${BEARSIM_JOBS:-8}" >/dev/null || {
  echo "fuzz: the fuzz preset did not build (cmake --build --preset fuzz shows why)"; exit 1; }

mkdir -p build/fuzz/crashes
failed=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  case $target in
    world) cp -n content/world.json "$corpus"/default_world.json ;;
    store_open) python3 tools/make_store_seed.py "$corpus"/save.db ;;
  esac
  log=build/fuzz/$target.log
  limit=()
  (( seconds > 0 )) && limit=(-max_total_time="$seconds")
  # Slow inputs are not faults here: a world may be large, a line may play.
  build/fuzz/fuzz/${target}_fuzz "${limit[@]}" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/crashes/"$target"- "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if (( rc == 0 )); then
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds}s, 0 crashes, corpus $(ls "$corpus" | wc -l) files"
  else
    failed=1
    echo "fuzz: $target: CRASH after ${runs:-?} inputs; input kept in build/fuzz/crashes/ (details in $log):"
    grep -m1 -A12 'ERROR:\|runtime error\|deadly signal' "$log" | sed 's/^/  /'
  fi
done
exit $failed
