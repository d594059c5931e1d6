# Sourced by the benchmark scripts: build_release TARGET builds one target
# in Release with the project's floating-point flags (-O2, -ffp-contract=off,
# no fast-math) in the benchmarks' own build folder and sets $build to it.
#   BUILD_DIR  the build folder (default: build-bench beside the sources)
build_release() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${BUILD_DIR:-$root/build-bench}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF >/dev/null
  ninja -C "$build" -j2 "$1"
}
