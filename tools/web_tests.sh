#!/usr/bin/env bash
# tools/web_tests.sh : the browser tests (tests/web) against the page in build/web:
# installs playwright-core as pinned in tests/web/package-lock.json when it is
# missing or out of date, then drives Chromium headless with touch. Needs the
# wasm preset built first; ./check runs it after that build.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../tests/web"

if [[ ! -f ../../build/web/bearsim.wasm ]]; then
  echo "web_tests: build/web holds no build; run cmake --preset wasm && cmake --build --preset wasm" >&2
  exit 1
fi
chromium=${BEARSIM_CHROMIUM:-$(command -v chromium || true)}
if [[ -z "$chromium" ]]; then
  echo "web_tests: Chromium is not installed (apt-get install chromium)" >&2
  exit 1
fi
export BEARSIM_CHROMIUM=$chromium

# npm ci installs exactly the locked version; skipped when that is already there.
locked=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
if [[ "$locked" != "$installed" ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi

node --test page_test.mjs
