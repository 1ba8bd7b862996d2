#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS seconds, one after the other, and prints per target
# the executions, the coverage reached and the findings.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
# Inputs that reach new code are kept in BUILD_DIR/fuzz-corpus/<target> (the seeds in
# tests/corpus/<target> are read, never written); findings go to BUILD_DIR/findings/<target>.
set -uo pipefail

build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    case "$binary" in *_replay) ;; *) targets+=("${binary##*/fuzz_}") ;; esac
  done
fi
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

summary=()
for target in "${targets[@]}"; do
  work="$build/fuzz-corpus/$target"
  findings="$build/findings/$target"
  log="$build/findings/$target.log"
  rm -rf "$findings"  # the findings of this run only; keep a reproducer in tests/corpus
  mkdir -p "$work" "$findings"
  echo "== $target: $seconds s"
  "$build/tests/fuzz/fuzz_$target" "$work" "$root/tests/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
  status=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  found=$(find "$findings" -maxdepth 1 -type f | wc -l)
  line=$(printf '%-18s executions %-10s coverage %-6s features %-7s findings %s (exit %s)' \
    "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$found" "$status")
  echo "$line"
  [ "$found" -gt 0 ] && ls "$findings" | sed 's/^/    /'
  summary+=("$line")
done
echo
echo "== summary (logs and findings in $build/findings)"
printf '%s\n' "${summary[@]}"
