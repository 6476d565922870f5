# Shared by the scripts: the source folder, a private runtime folder for Qt.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR=$(mktemp -d /tmp/kontrolix-runtime.XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"
fi

# ccache, where installed, keeps rebuilds of unchanged files short; paths are
# taken relative to the source folder so another checkout shares the cache.
compiler_launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true
  compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "${compiler_launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
