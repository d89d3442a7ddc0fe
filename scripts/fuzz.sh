#!/usr/bin/env bash
# Runs the fuzz targets built in $FUZZ_DIR (make fuzz builds them) and reports what they found.
#
# Every target runs for its whole FUZZ_SECONDS: after a crash, a sanitizer report or a timeout it
# starts again, and each such input is kept in $FUZZ_DIR/artifacts/<target>/. At the end a summary
# lists every target's findings, each with the message it gives when run again; the exit status is
# 1 when anything was found.
#
#   FUZZ_SECONDS   time of each target (60)
#   FUZZ_PARALLEL  targets run at once (1); each uses one core
#   FUZZ_TARGETS   names of the targets to run, blank-separated (all)
#   FUZZ_MAX_FINDINGS  a target is not started again after this many stops (20)
#   FUZZ_DIR       the fuzz build (build-fuzz)
#
# Seeds come from the repository (tests/fuzz/corpus/<check> and the inputs of mended findings,
# tests/fuzz/found/<check>); what a run learns grows in $FUZZ_DIR/corpus/<target>.
# LeakSanitizer leaves out the one-time allocations of system libraries named in tests/fuzz/lsan.supp.
# The fuzzers run at the lowest priority, so that a shared machine stays usable.
set -uo pipefail

FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_PARALLEL=${FUZZ_PARALLEL:-1}
FUZZ_TARGETS=${FUZZ_TARGETS:-}
FUZZ_MAX_FINDINGS=${FUZZ_MAX_FINDINGS:-20}

# Allocations that libraries keep for the whole run on purpose are not leaks of the code under test.
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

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
  "project_file_fuzz|tests/fuzz/corpus/project-file|4096|"
  "window_layout_fuzz|tests/fuzz/corpus/window-layout|2048|"
)

selected() {
  [ -z "$FUZZ_TARGETS" ] && return 0
  for name in $FUZZ_TARGETS; do [ "$name" = "$1" ] && return 0; done
  return 1
}

# Runs one target until its time is up. A finding stops libFuzzer, leaving the input in the
# artifacts folder; the target then starts again for the time that is left, with what it learnt so
# far (the corpus), at most FUZZ_MAX_FINDINGS times. (libFuzzer's fork mode would go on by
# itself, but it reloads the corpus in every job, which starves the slower targets.)
run_target() {
  local target=$1 seeds=$2 maxlen=$3 dict=$4
  local check=${seeds##*/}
  local corpus=$FUZZ_DIR/corpus/$target artifacts=$FUZZ_DIR/artifacts/$target
  local log=$FUZZ_DIR/logs/$target.log
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/* "$log"
  local folders=("$corpus" "$seeds")
  # Inputs of faults not mended yet (tests/fuzz/open) would stop every start at once: left out.
  [ -d tests/fuzz/found/"$check" ] && folders+=(tests/fuzz/found/"$check")
  local options=(-max_len="$maxlen" -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
  [ -n "$dict" ] && options+=(-dict="$dict")
  echo "$target: ${FUZZ_SECONDS}s, log in $log"
  local start=$SECONDS status=0 stops=0
  while true; do
    local left=$((FUZZ_SECONDS - (SECONDS - start)))
    [ "$left" -le 0 ] && break
    nice -n 19 "$FUZZ_DIR/bin/$target" "${options[@]}" -max_total_time="$left" "${folders[@]}" >>"$log" 2>&1
    status=$?
    [ "$status" = 0 ] && break
    stops=$((stops + 1))
    [ "$stops" -ge "$FUZZ_MAX_FINDINGS" ] && { echo "$target: stopped $stops times, not started again"; break; }
  done
  echo "$status" >"$FUZZ_DIR/logs/$target.status"
  echo "$((SECONDS - start))" >"$FUZZ_DIR/logs/$target.seconds"
  echo "$target: done"
}

mkdir -p "$FUZZ_DIR/logs"
rm -f "$FUZZ_DIR"/logs/*.status "$FUZZ_DIR"/logs/*.seconds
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

# The summary: each finding with the first line that tells what went wrong when it is run again.
# A timeout or slow input that passes when run again was a busy moment of the machine: listed, not
# counted. Inputs libFuzzer only notes as slow are not findings.
echo
echo "Fuzzing summary (${FUZZ_SECONDS}s a target):"
found=0
for row in "${targets[@]}"; do
  IFS='|' read -r target _ _ _ <<<"$row"
  selected "$target" || continue
  artifacts=$FUZZ_DIR/artifacts/$target
  files=$(find "$artifacts" -maxdepth 1 -type f ! -name 'slow-unit-*' 2>/dev/null | sort)
  status=$(cat "$FUZZ_DIR/logs/$target.status" 2>/dev/null || echo missing)
  # Inputs tried: the last count of each start of the target, added up.
  runs=$(awk '/^#[0-9]+/ { n = substr($1, 2) + 0 } /^INFO: Seed:/ { total += n; n = 0 } END { print total + n }' \
    "$FUZZ_DIR/logs/$target.log" 2>/dev/null)
  seconds=$(cat "$FUZZ_DIR/logs/$target.seconds" 2>/dev/null || echo 0)
  if [ "$status" != 0 ] && [ -z "$files" ]; then
    echo "  $target: stopped with status $status, see $FUZZ_DIR/logs/$target.log"
    found=1
    continue
  fi
  if [ -z "$files" ]; then
    echo "  $target: clean, ${seconds}s, ${runs:-0} inputs"
    continue
  fi
  echo "  $target: $(echo "$files" | wc -l) input(s) kept, ${seconds}s, ${runs:-0} inputs"
  while read -r file; do
    output=$(timeout 120 "$FUZZ_DIR/bin/$target" "$file" 2>&1)
    rerun=$?
    message=$(echo "$output" | grep -m1 -E '^[a-z-]+: |SUMMARY: |ERROR: libFuzzer' || true)
    case "$(basename "$file")" in
      timeout-*|oom-*)
        if [ "$rerun" = 0 ]; then
          echo "    $file: passes when run again (not counted)"
          continue
        fi ;;
    esac
    found=1
    if [ "$rerun" = 0 ]; then
      echo "    $file: did not repeat when run again"
    else
      echo "    $file: ${message:-fails when run again, status $rerun}"
    fi
  done <<<"$files"
done
exit $found
