#!/usr/bin/env bash
# Starts a program (default build/bin/vellory30) on a virtual X display, lets it settle, then
# reports the processor time it used over 10 seconds as a percentage of one core.
# Usage: bench/idle/idle-cpu.sh [program [args...]]   (SETTLE=seconds, SPAN=seconds)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$top/build/bin/vellory30}
shift || true
settle=${SETTLE:-3}
span=${SPAN:-10}

command -v Xvfb >/dev/null || { echo "idle-cpu: Xvfb is not installed" >&2; exit 1; }
[ -x "$program" ] || { echo "idle-cpu: no program at $program" >&2; exit 1; }
program=$(realpath "$program")

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "idle-cpu: Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# The program works in its own folder, with the examples when they are there.
cp "$top"/examples/*.idx "$work/" 2>/dev/null || true
(cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$program" "$@") >"$work/program.log" 2>&1 &
app=$!
sleep "$settle"
kill -0 "$app" 2>/dev/null || { echo "idle-cpu: the program ended while settling:" >&2; tail -5 "$work/program.log" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$app/stat"; } # utime + stime, in clock ticks
before=$(cpu)
start=$(date +%s.%N)
sleep "$span"
after=$(cpu)
end=$(date +%s.%N)
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" -v p="$program" \
    'BEGIN { used = (a - b) / t; wall = e - s;
             printf "%s: %.2f s of processor in %.1f s = %.2f %% of one core\n",
                    p, used, wall, 100 * used / wall }'
