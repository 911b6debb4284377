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

# What ./check needs on top of that: the browser compiler, and a display
# server without a screen for the screenshot test.
BEARSIM_CHECK_PACKAGES=(
  "${BEARSIM_PLAY_PACKAGES[@]}"
  emscripten
  xvfb
  xauth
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
