#!/usr/bin/env bash
# Installs what is missing, checks that no file includes a layer above its
# own, builds every test with the sanitizers and runs them through CTest and
# each test binary once as a whole, then runs the fuzz targets for a few
# seconds each.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
# No source file includes a layer above its own.
python3 scripts/layer_includes.py
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)" --timeout 300

# CTest runs every test in a process of its own. Each test binary also runs
# once as a whole, beside the fuzz build below, so that a test that leaves
# something behind for the tests after it fails here.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
whole_pids=()
for binary in build-test/tests/test_*; do
  [ -x "$binary" ] || continue
  name=${binary##*/}
  (
    if ! LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0" timeout 900 "$binary" \
        --gtest_brief=1 >"$out/$name.log" 2>&1; then
      echo "$name run as one process failed:"
      tail -n 60 "$out/$name.log"
      exit 1
    fi
    echo "$name run as one process: $(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1 passed/p' "$out/$name.log")"
  ) &
  whole_pids+=($!)
done

# The fuzz targets (tests/fuzz, clang's libFuzzer) in a build folder of their
# own: each runs the inputs of its seed corpus and of the faults found before,
# then fuzzes for a few seconds. What it finds goes to a temporary folder.
fuzz_seconds=${QUORVEL_FUZZ_SECONDS:-10}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF \
  -DQUORVEL_BENCHMARKS=OFF -DQUORVEL_WERROR=ON >/dev/null
cmake --build build-fuzz --target quorvel_fuzz
fuzz_out=$out/fuzz
mkdir -p "$fuzz_out"
pids=()
for target in build-fuzz/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  inputs=()
  for dir in "tests/fuzz/corpus/$name" "tests/fuzz/regressions/$name"; do
    [ -d "$dir" ] && inputs+=("$dir")
  done
  mkdir -p "$fuzz_out/$name"
  (
    if ! LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" "$target" -max_total_time="$fuzz_seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$fuzz_out/$name-" "$fuzz_out/$name" "${inputs[@]}" \
        >"$fuzz_out/$name.log" 2>&1; then
      echo "fuzz_$name failed:"
      tail -n 40 "$fuzz_out/$name.log"
      exit 1
    fi
    echo "fuzz_$name: $(grep -o 'Done [0-9]* runs' "$fuzz_out/$name.log")"
  ) &
  pids+=($!)
done
failed=0
for pid in "${whole_pids[@]}" "${pids[@]}"; do
  wait "$pid" || failed=1
done
exit "$failed"
