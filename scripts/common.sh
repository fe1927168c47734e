# Shared by scripts/run and scripts/test: set-up and build of one build tree.
# usage: build_tree <folder> [extra cmake arguments...]
# BUILD_TARGETS (space-separated) builds only those targets instead of all.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The user's ccache, shared by every checkout: paths are hashed relative to
# the checkout so a fresh clone reuses what another one compiled.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"

build_tree() {
  local dir="$1"; shift
  "$ROOT/scripts/setup"
  # Configure every time: it is quick when nothing changed, and it picks up
  # folders that gained their first CMakeLists.txt since the last build.
  # Debug sections of the linked programs are compressed: a tree's test
  # programs take a third of the disk and still carry full debug info.
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--compress-debug-sections=zlib "$@" >/dev/null
  local targets=()
  [ -n "${BUILD_TARGETS:-}" ] && read -r -a targets <<<"$BUILD_TARGETS"
  cmake --build "$dir" ${targets[@]+--target "${targets[@]}"} -- -j"${VELBRANT_JOBS:-$(nproc)}" ${NINJA_ARGS:-}
}
