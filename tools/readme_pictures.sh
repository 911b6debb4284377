#!/usr/bin/env bash
# Makes the README's pictures: each script in tools/pictures/ played in the
# game's window under Xvfb with a fixed seed, on a save of its own (the
# player's progress is never touched), saving its frames into docs/pictures/.
#
#   tools/readme_pictures.sh [path/to/bearsim]     (default build/release/bearsim)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bearsim=${1:-$repo/build/release/bearsim}
if [[ ! -x "$bearsim" ]]; then
  echo "readme_pictures: no game at $bearsim; build it first (cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "readme_pictures: xvfb-run is missing (Debian's xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$repo/docs/pictures"
cd "$repo"
for script in tools/pictures/*.txt; do
  name=$(basename "$script" .txt)
  # The answers go to a log; a screenshot that fails is an error line there.
  xvfb-run -a -s '-screen 0 1280x720x24' "$bearsim" --seed 5 --fast --save "$scratch/$name.db" \
    --script "$script" >"$scratch/$name.log" 2>"$scratch/$name.err"
  if grep -q '"error"' "$scratch/$name.log"; then
    echo "readme_pictures: $script went wrong:" >&2
    grep '"error"' "$scratch/$name.log" >&2
    exit 1
  fi
  echo "readme_pictures: $script done"
done
