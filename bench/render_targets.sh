#!/usr/bin/env bash
# Prints the render cost's figures against their targets: the best of several repetitions of
# bench/render_cost (the machine may be shared), with the load average they were taken under.
# Usage: bench/render_targets.sh [BUILD_FOLDER] [REPETITIONS]
set -euo pipefail
build="${1:-build-release}"
repetitions="${2:-5}"
cost="$build/bench/render_cost"
[ -x "$cost" ] || { echo "render_targets: $cost is not built" >&2; exit 1; }

filter='OneVoice/mode:0/lowpass:[01]/N:256/wraps:0|OneHundredTwentyEightVoices'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$cost" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" 2>/dev/null |
  awk '
    # Each figure is the last field, "name=value" with a unit letter after the value.
    $1 ~ /\/(mean|median|stddev|cv)$|_(mean|median|stddev|cv)$/ { next }
    $1 ~ /\// {
      value = $NF; sub(/^[^=]*=/, "", value); unit = value; sub(/^[0-9.]+/, "", unit); value += 0
      prefix = substr(unit, 1, 1)
      if (prefix == "m") value /= 1000; else if (prefix == "k") value *= 1000; else if (prefix == "u") value /= 1e6
      if (!($1 in best) || value < best[$1]) best[$1] = value
    }
    END {
      printf "%-48s %10s %8s %s\n", "figure (best of runs)", "measured", "target", ""
      row("OneVoice/mode:0/lowpass:0/N:256/wraps:0", "mode 0, no filter, ms CPU per voice-second", 0.10)
      row("OneVoice/mode:0/lowpass:1/N:256/wraps:0", "mode 0, low-pass, ms CPU per voice-second", 0.20)
      for (path = 0; path <= 1; ++path) {
        row("OneHundredTwentyEightVoices/N:256/path:" path, "128 voices, N = 256, % of one core, path " path, 3)
        row("OneHundredTwentyEightVoices/N:64/path:" path, "128 voices, N = 64, % of one core, path " path, 4)
      }
    }
    function row(name, label, target) {
      if (!(name in best)) { printf "%-48s %10s %8.2f not run\n", label, "-", target; return }
      printf "%-48s %10.3f %8.2f %s\n", label, best[name], target, best[name] <= target ? "met" : "missed"
    }'
