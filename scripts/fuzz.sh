#!/usr/bin/env bash
# Runs the fuzz targets built in $FUZZ_DIR (make fuzz builds them) and reports what they found.
#
# Every target runs for its whole FUZZ_SECONDS: libFuzzer's fork mode keeps going after a crash, a
# sanitizer report or a timeout, and keeps each such input in $FUZZ_DIR/artifacts/<target>/. At the
# end a summary lists every target's findings, each with the message it gives when run again; the
# exit status is 1 when anything was found.
#
#   FUZZ_SECONDS   time of each target (60)
#   FUZZ_PARALLEL  targets run at once (1); each uses one core
#   FUZZ_TARGETS   names of the targets to run, blank-separated (all)
#   FUZZ_DIR       the fuzz build (build-fuzz)
#
# Seeds come from the repository (tests/fuzz/corpus/<check> and the inputs of earlier findings,
# tests/fuzz/found and tests/fuzz/open); what a run learns grows in $FUZZ_DIR/corpus/<target>.
# The fuzzers run at the lowest priority, so that a shared machine stays usable.
set -uo pipefail

FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_PARALLEL=${FUZZ_PARALLEL:-1}
FUZZ_TARGETS=${FUZZ_TARGETS:-}

# target | seeds (the first folder; a check's found/open folders are added) | longest input | dictionary
targets=(
  "tpf0_reader_fuzz|tests/fuzz/corpus/tpf0|4096|"
  "imagemap_reader_fuzz|tests/imagemap/data|8192|tests/fuzz/imagemap.dict"
  "compressor_fuzz|tests/fuzz/corpus/compressor|4096|tests/fuzz/html.dict"
  "ini_fuzz|tests/fuzz/corpus/ini|2048|tests/fuzz/ini.dict"
  "registry_store_fuzz|tests/fuzz/corpus/registry-store|1024|tests/fuzz/ini.dict"
  "tokenizer_fuzz|tests/fuzz/corpus/tokenizer|4096|tests/fuzz/html.dict"
  "page_parser_fuzz|tests/fuzz/corpus/page-parser|4096|tests/fuzz/html.dict"
  "editor_positions_fuzz|tests/fuzz/corpus/editor-positions|2048|"
  "instance_block_fuzz|tests/fuzz/corpus/instance-block|1024|"
)

selected() {
  [ -z "$FUZZ_TARGETS" ] && return 0
  for name in $FUZZ_TARGETS; do [ "$name" = "$1" ] && return 0; done
  return 1
}

run_target() {
  local target=$1 seeds=$2 maxlen=$3 dict=$4
  local check=${seeds##*/}
  local corpus=$FUZZ_DIR/corpus/$target artifacts=$FUZZ_DIR/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  local folders=("$corpus" "$seeds")
  for extra in tests/fuzz/found/"$check" tests/fuzz/open/"$check"; do
    [ -d "$extra" ] && folders+=("$extra")
  done
  local options=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1
                 -max_total_time="$FUZZ_SECONDS" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048
                 -artifact_prefix="$artifacts/")
  [ -n "$dict" ] && options+=(-dict="$dict")
  echo "$target: ${FUZZ_SECONDS}s, log in $FUZZ_DIR/logs/$target.log"
  nice -n 19 "$FUZZ_DIR/bin/$target" "${options[@]}" "${folders[@]}" >"$FUZZ_DIR/logs/$target.log" 2>&1
  echo $? >"$FUZZ_DIR/logs/$target.status"
  echo "$target: done"
}

mkdir -p "$FUZZ_DIR/logs"
rm -f "$FUZZ_DIR"/logs/*.status
running=0
for row in "${targets[@]}"; do
  IFS='|' read -r target seeds maxlen dict <<<"$row"
  selected "$target" || continue
  if [ ! -x "$FUZZ_DIR/bin/$target" ]; then
    echo "$target is not built in $FUZZ_DIR" >&2
    exit 2
  fi
  run_target "$target" "$seeds" "$maxlen" "$dict" &
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_PARALLEL" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

# The summary: each finding with the first line that tells what went wrong.
echo
echo "Fuzzing summary (${FUZZ_SECONDS}s a target):"
found=0
for row in "${targets[@]}"; do
  IFS='|' read -r target _ _ _ <<<"$row"
  selected "$target" || continue
  artifacts=$FUZZ_DIR/artifacts/$target
  files=$(find "$artifacts" -maxdepth 1 -type f 2>/dev/null | sort)
  status=$(cat "$FUZZ_DIR/logs/$target.status" 2>/dev/null || echo missing)
  if [ "$status" != 0 ] && [ -z "$files" ]; then
    echo "  $target: stopped with status $status, see $FUZZ_DIR/logs/$target.log"
    found=1
    continue
  fi
  if [ -z "$files" ]; then
    echo "  $target: clean"
    continue
  fi
  echo "  $target: $(echo "$files" | wc -l) finding(s)"
  found=1
  while read -r file; do
    message=$(timeout 60 "$FUZZ_DIR/bin/$target" "$file" 2>&1 \
      | grep -m1 -E '^[a-z-]+: |SUMMARY: |ERROR: libFuzzer' || true)
    echo "    $file: ${message:-no message when run again}"
  done <<<"$files"
done
exit $found
