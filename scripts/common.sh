# Shared by scripts/run and scripts/test: set-up and build of one build tree.
# usage: build_tree <folder> [extra cmake arguments...]
# BUILD_TARGETS (space-separated) builds only those targets instead of all;
# BUILD_LABELS (space-separated) builds only the test programs that carry one
# of those CTest labels (a test program's own name or its folder's).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The user's ccache, shared by every checkout: paths are hashed relative to
# the checkout so a fresh clone reuses what another one compiled.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
# Units compiled against a precompiled header are cached too: the header's
# own contents are hashed, its macros and time stamps are not.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

# usage: configure_tree <folder> [extra cmake arguments...]
configure_tree() {
  local dir="$1"; shift
  "$ROOT/scripts/setup"
  # Debug sections of the linked programs are compressed: a tree's test
  # programs take a third of the disk and still carry full debug info.
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXE_LINKER_FLAGS=-Wl,--compress-debug-sections=zlib "$@" >/dev/null
}

build_tree() {
  local dir="$1"; shift
  # Configure every time: it is quick when nothing changed, and it picks up
  # folders that gained their first CMakeLists.txt since the last build.
  configure_tree "$dir" "$@"
  local targets=()
  [ -n "${BUILD_TARGETS:-}" ] && read -r -a targets <<<"$BUILD_TARGETS"
  if [ -n "${BUILD_LABELS:-}" ]; then
    local label target rest
    for label in $BUILD_LABELS; do
      while read -r target rest; do
        [[ " $rest " == *" $label "* ]] && targets+=("$target")
      done < "$dir/test_targets.txt"
    done
    if [ ${#targets[@]} -eq 0 ]; then
      echo "build: no test program carries the label(s) $BUILD_LABELS" >&2
      return 1
    fi
  fi
  cmake --build "$dir" ${targets[@]+--target "${targets[@]}"} -- -j"${VELBRANT_JOBS:-$(nproc)}" ${NINJA_ARGS:-}
}
