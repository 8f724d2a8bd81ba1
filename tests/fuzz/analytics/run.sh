#!/usr/bin/env bash
# Builds the fuzz targets of the remote values and the country answer with clang's libFuzzer
# (address and undefined-behaviour sanitizers) and runs each for a while.
#   tests/fuzz/analytics/run.sh [SECONDS_PER_TARGET]   (default 60)
# Needs clang++ and libclang-rt-dev (Debian: clang, libclang-rt-14-dev). Findings are written to
# build/fuzz-analytics/<target>/ (crash-* files) and make the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-60}
out="$root/build/fuzz-analytics"
here="$root/tests/fuzz/analytics"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root")
mkdir -p "$out/bin"

build() {
    local target=$1
    shift
    echo "building $target"
    clang++ "${flags[@]}" "$@" -o "$out/bin/$target"
}

build fuzz_remote_values "$here/RemoteValuesFuzz.cpp" \
    "$root/sdk/remoteconfig/RemoteValuesDocument.cpp" "$root/sdk/remoteconfig/ConfigValue.cpp" \
    "$root/services/analytics/RemoteValueApplier.cpp" "$root/engine/core/Object.cpp" \
    "$root/engine/core/RefCopyRecorder.cpp" -lfmt
build fuzz_country_answer "$here/CountryAnswerFuzz.cpp" "$root/services/net/CountryAnswer.cpp"

run() {
    local target=$1 seeds=$2
    local work="$out/$target"
    mkdir -p "$work/corpus"
    cp -n "$here/corpus/$seeds/"* "$work/corpus/" 2>/dev/null || true
    echo "running $target for ${seconds}s"
    (cd "$work" && "$out/bin/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        corpus 2>&1 | tail -n 12)
}

run fuzz_remote_values remote_values
run fuzz_country_answer country_answer
