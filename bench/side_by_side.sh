#!/usr/bin/env bash
# Renders N = 0, 16, 64 and 128 held notes offline with vornx-render and with FluidSynth, the
# best of 3 runs by process CPU time each, and prints per N both times, the CPU per voice-second
# (cpu(N) - cpu(0)) / (N x D) and the ratio of vornx-render's figure to FluidSynth's.
# Usage: bench/side_by_side.sh [BUILD_FOLDER] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
render="$build/tools/vornx-render"
files="$build/bench/vornx-bench-files"
for program in "$render" "$files"; do
  [ -x "$program" ] || { echo "side_by_side: $program is not built (make build)" >&2; exit 1; }
done
if ! command -v fluidsynth >/dev/null 2>&1; then
  echo "side_by_side: fluidsynth is not installed (make bench installs bench/packages.txt)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$files" "$work" "$seconds"

# Prints the user + system CPU seconds of the best of 3 runs of the command.
best_cpu() {
  local best="" t
  for _ in 1 2 3; do
    TIMEFORMAT='%U %S'
    t=$( { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f", $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$t"; fi
  done
  echo "$best"
}

declare -A vorn fluid
for n in 0 16 64 128; do
  vorn[$n]=$(best_cpu "$render" --tone 441 --scale unison --max-voices 128 --tail 0 \
    --midi "$work/notes-$n.mid" --out "$work/vorn-$n.wav")
  fluid[$n]=$(best_cpu fluidsynth -ni -F "$work/fluid-$n.wav" -r 44100 -T wav \
    "$work/sine.sf2" "$work/notes-$n.mid")
done

printf 'held for %s s; CPU seconds, best of 3\n' "$seconds"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%5s %12s %12s %18s %18s %8s %8s\n' N vornx-render fluidsynth vorn/voice-second fluid/voice-second ratio target
for n in 16 64 128; do
  awk -v n="$n" -v d="$seconds" -v v="${vorn[$n]}" -v v0="${vorn[0]}" -v f="${fluid[$n]}" -v f0="${fluid[0]}" 'BEGIN {
    pv = (v - v0) / (n * d); pf = (f - f0) / (n * d)
    ratio = pf > 0 ? sprintf("%.2f", pv / pf) : "n/a"
    target = n >= 64 ? "0.33" : "-"
    printf "%5d %12.3f %12.3f %18.6f %18.6f %8s %8s\n", n, v, f, pv, pf, ratio, target }'
done
