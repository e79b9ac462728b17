#!/usr/bin/env bash
# Starts a program (default build/bin/vellory30) on a virtual X display, closes the About box
# and answers the load question as a user would (the clock only runs after them), lets it
# settle, then reports the processor time it used over 10 seconds as a percentage of one core,
# beside the figure of a bare SDL window measured the same way.
# Usage: bench/idle/idle-cpu.sh [program [args...]]   (SETTLE=seconds, SPAN=seconds,
#        ANSWER=y|n for the load question, default y)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$top/build/bin/vellory30}
shift || true
settle=${SETTLE:-3}
span=${SPAN:-10}
answer=${ANSWER:-y}

for tool in Xvfb xdotool pkg-config c++; do
    command -v "$tool" >/dev/null || { echo "idle-cpu: $tool is not installed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "idle-cpu: no program at $program" >&2; exit 1; }
program=$(realpath "$program")

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The baseline: an SDL window that waits for events and presents when exposed.
cat >"$work/bare.cpp" <<'CODE'
#include <SDL.h>
int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1024, 768, 0);
    SDL_Event e;
    while (w && SDL_WaitEvent(&e) && e.type != SDL_QUIT)
        if (e.type == SDL_WINDOWEVENT) SDL_UpdateWindowSurface(w);
    return 0;
}
CODE
# shellcheck disable=SC2046
c++ -O2 -o "$work/bare" "$work/bare.cpp" $(pkg-config --cflags --libs sdl2)

# Xvfb picks a free display and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "idle-cpu: Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$work/display")"
export DISPLAY=$display

ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; } # utime + stime, in clock ticks
# Prints "name: used s of processor in wall s = P % of one core" for the process $1.
measure() {
    local pid=$1 name=$2 before after start end
    kill -0 "$pid" 2>/dev/null || { echo "idle-cpu: $name ended while settling" >&2; exit 1; }
    before=$(cpu "$pid")
    start=$(date +%s.%N)
    sleep "$span"
    after=$(cpu "$pid")
    end=$(date +%s.%N)
    awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" -v p="$name" \
        'BEGIN { used = (a - b) / t; wall = e - s;
                 printf "%s: %.2f s of processor in %.1f s = %.2f %% of one core\n",
                        p, used, wall, 100 * used / wall }'
}

# The program works in its own folder, with the examples when they are there.
cp "$top"/examples/*.idx "$top"/examples/ding.wav "$work/" 2>/dev/null || true
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$program" "$@") >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")
window=
for _ in $(seq 100); do
    window=$(xdotool search --class "^$(basename "$program")\$" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "idle-cpu: no window of $program" >&2; tail -5 "$work/program.log" >&2; exit 1; }
# Past the About box, and the load question when there are index files to load.
sleep 1
xdotool windowfocus "$window"
xdotool key Return
sleep 1
if ls "$work"/*.idx >/dev/null 2>&1; then
    xdotool key "$answer"
fi
sleep "$settle"
measure "$app" "$program"

"$work/bare" >/dev/null 2>&1 &
bare=$!
pids+=("$bare")
sleep "$settle"
measure "$bare" "a bare SDL window"
