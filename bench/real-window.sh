#!/usr/bin/env bash
# The real program in a private X server (Xvfb) with a private PulseAudio
# daemon, against a bare Qt window that loops the same BPULSE.WAV
# (vorlux_bare_window), both measured in this one run:
#  - CPU time (utime + stime, all threads) over 10 s of a game with no keys
#    pressed, started from the title menu with Return, from one second after
#    the start; the median of three 10 s windows in a row, the two programs
#    running side by side so that a busy spell on the machine hits both;
#  - peak resident memory (VmHWM) at the end of those windows;
#  - time from start to the first window on screen, the median of 7 starts
#    each, taken in turns after one start of each to warm the caches.
# Exits 1 when a figure misses its limit.
# Usage: bench/real-window.sh [build directory]   (default: build, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

game_exe=$build/vorlux
bare_exe=$build/bench/vorlux_bare_window
sound=$build/BPULSE.WAV
for f in "$game_exe" "$bare_exe" "$sound"; do
  [[ -f $f ]] || { echo "$f is missing: build first (./test.sh)" >&2; exit 2; }
done
for tool in Xvfb pulseaudio pactl xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh --tests installs it)" >&2; exit 2; }
done

cpu_limit_extra=0.03   # s over the bare window
memory_limit_mb=45
startup_limit_ratio=1.5
starts=7
windows=3

work=$(mktemp -d /tmp/vorlux-real-bench.XXXXXX)
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "real-window: $*" >&2; exit 2; }
ms_now() { echo $(( $(date +%s%N) / 1000000 )); }
# Waits until the command succeeds, up to the given number of seconds.
wait_for() {
  local seconds=$1; shift
  local deadline=$(( $(ms_now) + seconds * 1000 ))
  until "$@" >/dev/null 2>&1; do
    (( $(ms_now) < deadline )) || return 1
    sleep 0.01
  done
}

# Each program runs from a copy of its program directory, with the sound beside it.
mkdir -p "$work/run" "$work/game" "$work/bare"
chmod 700 "$work/run"
cp "$game_exe" "$sound" "$work/game/"
cp "$bare_exe" "$sound" "$work/bare/"
game=$work/game/$(basename "$game_exe")
bare=$work/bare/$(basename "$bare_exe")

# Xvfb picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
started+=($!)
wait_for 15 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

export XDG_RUNTIME_DIR=$work/run HOME=$work/run
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink sink_name=t" \
  --load=module-native-protocol-unix 2>"$work/pulse.log" &
started+=($!)
sink_ready() { pactl list short sinks | grep -q $'\tt\t'; }
wait_for 20 sink_ready || fail "PulseAudio did not start (see $work/pulse.log)"
streams() { pactl list short sink-inputs | wc -l; }
at_least_streams() { (( $(streams) >= $1 )); }

visible() { xdotool search --onlyvisible --name "$1"; }
# xdotool search --sync looks again only every half second; the same search
# every 10 ms sees the window within a few milliseconds of its showing.
startup_ms() {
  local exe=$1 title=$2 t0 t1 pid
  t0=$(ms_now)
  "$exe" >/dev/null 2>&1 &
  pid=$!
  if ! wait_for 30 visible "$title"; then
    kill "$pid" 2>/dev/null || true
    fail "$exe showed no window titled $title"
  fi
  t1=$(ms_now)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(( t1 - t0 ))
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# utime + stime of every thread of the process, in clock ticks.
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
hwm_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

echo "measuring start-up ($starts starts each)..." >&2
startup_ms "$game" '^Vorlux$' >/dev/null
startup_ms "$bare" '^Bare$' >/dev/null
game_starts=() bare_starts=()
for ((i = 0; i < starts; ++i)); do
  game_starts+=("$(startup_ms "$game" '^Vorlux$')")
  bare_starts+=("$(startup_ms "$bare" '^Bare$')")
done
game_startup=$(printf '%s\n' "${game_starts[@]}" | median)
bare_startup=$(printf '%s\n' "${bare_starts[@]}" | median)

echo "measuring CPU time and memory over $windows windows of 10 s..." >&2
(( $(streams) == 0 )) || fail "a sound stream is left over from the start-up runs"
"$game" >/dev/null 2>&1 &
game_pid=$!
started+=("$game_pid")
wait_for 30 visible '^Vorlux$' || fail "the title menu did not show"
xdotool key Return
# The play window starts the background loop as it loads.
wait_for 10 at_least_streams 1 || fail "the game plays no sound after Return on the title menu"
"$bare" >/dev/null 2>&1 &
bare_pid=$!
started+=("$bare_pid")
wait_for 30 visible '^Bare$' || fail "the bare window did not show"
wait_for 10 at_least_streams 2 || fail "the bare window plays no sound"
sleep 1
game_windows=() bare_windows=()
for ((i = 0; i < windows; ++i)); do
  game_ticks0=$(cpu_ticks "$game_pid") bare_ticks0=$(cpu_ticks "$bare_pid")
  sleep 10
  game_windows+=($(( $(cpu_ticks "$game_pid") - game_ticks0 )))
  bare_windows+=($(( $(cpu_ticks "$bare_pid") - bare_ticks0 )))
done
game_ticks=$(printf '%s\n' "${game_windows[@]}" | median)
bare_ticks=$(printf '%s\n' "${bare_windows[@]}" | median)
game_hwm=$(hwm_kb "$game_pid") bare_hwm=$(hwm_kb "$bare_pid")
play_window=$(visible '^Vorlux$' | head -n 1)
play_height=$(xdotool getwindowgeometry --shell "$play_window" | awk -F= '/^HEIGHT=/ {print $2}')
(( play_height > 462 )) || fail "the visible Vorlux window is not the play window (height $play_height)"

ticks=$(getconf CLK_TCK)
awk -v gt="$game_ticks" -v bt="$bare_ticks" -v hz="$ticks" \
    -v gm="$game_hwm" -v bm="$bare_hwm" -v gs="$game_startup" -v bs="$bare_startup" \
    -v extra="$cpu_limit_extra" -v mem="$memory_limit_mb" -v ratio="$startup_limit_ratio" '
function row(figure, measured, reference, limit, ok) {
  printf "%-36s %10s %14s %18s  %s\n", figure, measured, reference, limit, ok ? "ok" : "MISSES"
  if (!ok) missed = 1
}
BEGIN {
  printf "%-36s %10s %14s %18s\n", "figure", "measured", "bare window", "limit"
  g = gt / hz; b = bt / hz
  row("CPU time per 10 s of play (s)", sprintf("%.2f", g), sprintf("%.2f", b),
      sprintf("<= %.2f", b + extra), g <= b + extra + 1e-9)
  row("peak resident memory (MB)", sprintf("%.1f", gm / 1024), sprintf("%.1f", bm / 1024),
      sprintf("<= %d", mem), gm / 1024 <= mem)
  row("start to window on screen (ms)", gs, bs,
      sprintf("<= %d (%.2fx)", bs * ratio, gs / bs), gs <= bs * ratio)
  exit missed
}'
