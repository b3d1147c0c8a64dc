#!/bin/bash
# Runs every fuzz target for MINUTES (default 10) at once, one core each, then merges what each
# found into its seeds in fuzz/corpus/ and prints a table of executions, rates and findings.
#
#   fuzz/run.sh [MINUTES]
#
# FUZZ_BUILD   the fuzz build folder (default build-fuzz; built with -DSUITE_FUZZ=ON)
# FUZZ_JOBS    targets run at the same time (default: the cores there are); the others wait
# FUZZ_SECONDS overrides MINUTES with a number of seconds
# FUZZ_MERGE   0 leaves fuzz/corpus/ as it is
# FUZZ_TIMEOUT seconds one input may take before it counts as a finding (default 5)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
# Each target runs in a folder of its own: the build's path must not depend on where.
build="$(cd "$build" 2>/dev/null && pwd)" || { echo "no build folder ${FUZZ_BUILD:-}" >&2; exit 2; }
minutes="${1:-10}"
seconds="${FUZZ_SECONDS:-$((minutes * 60))}"
jobs="${FUZZ_JOBS:-$(nproc)}"
timeout="${FUZZ_TIMEOUT:-5}"
merge="${FUZZ_MERGE:-1}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

targets=()
for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$t"); done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz target in $build/fuzz (build with -DSUITE_FUZZ=ON)" >&2
  exit 2
fi

work="$(mktemp -d /tmp/fuzz-run-XXXXXX)"
echo "${#targets[@]} targets, ${seconds} s each, ${jobs} at a time; logs in $work"

run_one() {
  local target="$1" name seeds
  name="$(basename "$target")"
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$work/$name/corpus" "$work/$name/crashes" "$seeds"
  # The new inputs go to a folder of their own; the seeds are only read.
  (cd "$work/$name" && "$target" -max_total_time="$seconds" -timeout="$timeout" \
     -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
     -artifact_prefix="$work/$name/crashes/" "$work/$name/corpus" "$seeds" \
     >"$work/$name.log" 2>&1)
  echo $? >"$work/$name.status"
}

running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

findings=0
printf '%-28s %14s %10s %8s  %s\n' "Target" "Executions" "Per second" "Cov" "Findings"
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  log="$work/$name.log"
  runs="$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  rate="$(grep -a -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
  cov="$(grep -a -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')"
  found="none"
  artefacts=("$work/$name"/crashes/*)
  if [ "$(cat "$work/$name.status")" != 0 ] || [ -e "${artefacts[0]}" ]; then
    found="$(ls "$work/$name/crashes" | tr '\n' ' ')(see $log)"
    findings=$((findings + 1))
  fi
  printf '%-28s %14s %10s %8s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "${cov:-?}" "$found"
done

if [ "$merge" = 1 ]; then
  for target in "${targets[@]}"; do
    name="$(basename "$target")"
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    before=$(ls "$seeds" | wc -l)
    # Only inputs that reach an edge the seeds do not are added: the seeds stay small, and
    # what a run reaches by counts of edges it finds again in seconds.
    "$target" -merge=1 -use_counters=0 -timeout="$timeout" -rss_limit_mb=2048 -max_len=65536 \
      "$seeds" "$work/$name/corpus" >"$work/$name.merge.log" 2>&1
    echo "$name: $(($(ls "$seeds" | wc -l) - before)) new seeds"
  done
fi
[ "$findings" -eq 0 ]
