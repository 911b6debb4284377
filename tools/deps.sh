# Debian packages the project needs, in one place. Sourced by ./play and ./check.
#
# To add a dependency, add its Debian package name to one of the lists below.

# What building and running the game needs (the release preset also builds the
# benchmarks, and the test libraries are found at configure time).
BEARSIM_PLAY_PACKAGES=(
  cmake
  ninja-build
  g++
  pkg-config
  libsqlite3-dev
  nlohmann-json3-dev
  libbenchmark-dev
  libgtest-dev
  # The window: GLFW with OpenGL through libepoxy, stb for the font and the
  # screenshots, the HUD's font, and Mesa for OpenGL where there is no GPU.
  libglfw3-dev
  libepoxy-dev
  libstb-dev
  fonts-dejavu-core
  libgl1-mesa-dri
  libglx-mesa0
  # Sound: OpenAL Soft (the browser build has emscripten's own OpenAL).
  libopenal-dev
)

# What ./check's reliability phases need: clang 14 with libFuzzer and its
# sanitizer runtimes for the fuzzers, Python for the kill and damage sweeps.
BEARSIM_RELIABILITY_PACKAGES=(
  clang-14
  libclang-rt-14-dev
  python3
)

# What `./play --web` needs on top of the game's packages: the browser compiler
# (the HUD's font comes from fonts-dejavu-core above) and Python for the local
# server.
BEARSIM_WEB_PACKAGES=(
  "${BEARSIM_PLAY_PACKAGES[@]}"
  emscripten
  python3
)

# What ./check needs on top of that: the reliability tools, a display server
# without a screen for the screenshot test, and Chromium for the browser tests
# (driven by playwright-core from npm; see bearsim_ensure_node).
BEARSIM_CHECK_PACKAGES=(
  "${BEARSIM_WEB_PACKAGES[@]}"
  "${BEARSIM_RELIABILITY_PACKAGES[@]}"
  xvfb
  xauth
  chromium
)

# bearsim_missing_packages PKG... : prints the packages that are not installed.
bearsim_missing_packages() {
  local pkg status
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# bearsim_ensure_packages PKG... : installs whatever is missing. As root it runs
# apt-get (with one `apt-get update` first); otherwise it prints the command to
# run and returns 1. Messages go to stderr.
bearsim_ensure_packages() {
  local missing
  mapfile -t missing < <(bearsim_missing_packages "$@")
  if (( ${#missing[@]} == 0 )); then
    return 0
  fi
  if (( EUID != 0 )); then
    echo "bearsim: these Debian packages are missing: ${missing[*]}" >&2
    echo "bearsim: install them with:" >&2
    echo "sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "bearsim: installing missing Debian packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update </dev/null >&2
  apt-get install -y --no-install-recommends "${missing[@]}" </dev/null >&2
}

# bearsim_ensure_node : makes sure node and npm are on PATH for the browser
# tests, installing Debian's nodejs and npm when either is missing. A node
# installed some other way is used as it is.
bearsim_ensure_node() {
  if command -v node >/dev/null && command -v npm >/dev/null; then
    return 0
  fi
  bearsim_ensure_packages nodejs npm
}
