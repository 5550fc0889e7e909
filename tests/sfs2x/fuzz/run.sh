#!/usr/bin/env bash
# Builds the decoder fuzzer with clang (libFuzzer, ASan, UBSan) in build/fuzz and runs it for the given
# number of seconds (default 60) on a corpus seeded with valid messages.
set -euo pipefail
cd "$(dirname "$0")/../../.."
seconds=${1:-60}
clang=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clang" ]; then
  echo "clang++ is not installed; the fuzzer is skipped"
  exit 0
fi
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_C_COMPILER="${clang/++/}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVAREK_BENCHMARKS=OFF -DSFS2X_FUZZER=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build build/fuzz --target sfs2x_decoder_fuzzer -j 8
corpus=build/fuzz/corpus
mkdir -p "$corpus"
# Seeds: the documented example object and a framed message.
printf '\x12\x00\x02\x00\x01\x69\x04\x00\x00\x00\x05\x00\x01\x6f\x12\x00\x01\x00\x01\x78\x04\x00\x00\x00\x01' \
  > "$corpus/example"
printf '\x80\x00\x19\x12\x00\x03\x00\x01\x61\x03\x00\x0d\x00\x01\x63\x02\x01\x00\x01\x70\x12\x00\x01\x00\x01\x78\x01\x01' \
  > "$corpus/message"
build/fuzz/tests/sfs2x/sfs2x_decoder_fuzzer -max_total_time="$seconds" -max_len=4096 "$corpus"
