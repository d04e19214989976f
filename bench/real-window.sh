#!/usr/bin/env bash
# The real program in a private X server (Xvfb) with a private PulseAudio
# daemon and a private session bus, as in a player's graphical session,
# against a bare Qt window that loops the same BPULSE.WAV
# (vorlux_bare_window), both measured in this one run:
#  - CPU time of all threads, those that ended included, in nanoseconds
#    (vorlux_cpu_clock), per 10 s of a game with no keys pressed, started
#    from the title menu with Return: the median of three 20 s windows in a
#    row from two seconds after Return, the two programs running side by
#    side so that a busy spell on the machine hits both;
#  - peak resident memory (VmHWM) at the end of those windows;
#  - time from start to the map of the first window (vorlux_time_to_window,
#    which starts the program and is the only process waiting on it), the
#    median of 15 starts each, taken in turns after one start of each to
#    warm the caches.
# It also prints every window and start, and how busy the machine was.
# Exits 1 when a figure misses its limit.
# Usage: bench/real-window.sh [build directory]   (default: build, as ./test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

game_exe=$build/vorlux
bare_exe=$build/bench/vorlux_bare_window
cpu_clock=$build/bench/vorlux_cpu_clock
time_to_window=$build/bench/vorlux_time_to_window
sound=$build/BPULSE.WAV
for f in "$game_exe" "$bare_exe" "$cpu_clock" "$time_to_window" "$sound"; do
  [[ -f $f ]] || { echo "$f is missing: build first (./test.sh)" >&2; exit 2; }
done
for tool in Xvfb pulseaudio pactl xdotool dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh --tests installs it)" >&2; exit 2; }
done

cpu_limit_extra=0.03   # s per 10 s over the bare window
memory_limit_mb=45
startup_limit_ratio=1.5
starts=15
windows=3
window_seconds=20
settle_seconds=2
# A game ends 65,535 ms after Return; the windows must be over before then.
game_ms=65535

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
# Read from the shell itself: a clock that costs a process would load the
# machine we measure.
us_now() { echo "${EPOCHREALTIME//[!0-9]/}"; }
ms_now() { echo $(( $(us_now) / 1000 )); }
# Waits until the command succeeds, up to the given number of seconds.
wait_for() {
  local seconds=$1; shift
  local deadline=$(( $(ms_now) + seconds * 1000 ))
  until "$@" >/dev/null 2>&1; do
    (( $(ms_now) < deadline )) || return 1
    sleep 0.05
  done
}
# All CPUs' time, busy and idle, in clock ticks since boot.
machine_ticks() { awk '/^cpu / {print $2 + $3 + $4 + $7 + $8 + $9, $5 + $6; exit}' /proc/stat; }
load_average() { cut -d' ' -f1 /proc/loadavg; }

# Each program runs from a copy of its program directory, with the sound beside it.
mkdir -p "$work/run" "$work/game" "$work/bare"
chmod 700 "$work/run"
cp "$game_exe" "$sound" "$work/game/"
cp "$bare_exe" "$sound" "$work/bare/"
game=$work/game/$(basename "$game_exe")
bare=$work/bare/$(basename "$bare_exe")

load_at_start=$(load_average)

# Xvfb picks a free display and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
started+=($!)
wait_for 15 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

export XDG_RUNTIME_DIR=$work/run HOME=$work/run
# A graphical session has a session bus. Without one, Qt's accessibility
# bridge in a window with buttons tries to start a bus of its own (a search of
# PATH for dbus-launch) before the window can show, which no player pays.
dbus-daemon --session --nofork --address="unix:path=$work/run/bus" --print-pid=4 4>"$work/bus.pid" 2>/dev/null &
started+=($!)
wait_for 10 test -S "$work/run/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/run/bus
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink sink_name=t" \
  --load=module-native-protocol-unix 2>"$work/pulse.log" &
started+=($!)
sink_ready() { pactl list short sinks | grep -q $'\tt\t'; }
wait_for 20 sink_ready || fail "PulseAudio did not start (see $work/pulse.log)"
streams() { pactl list short sink-inputs | wc -l; }
at_least_streams() { (( $(streams) >= $1 )); }

visible() { xdotool search --onlyvisible --name "$1"; }
startup_ms() { "$time_to_window" "$2" "$1" || fail "$1 showed no window titled $2"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
spread() { sort -n | awk '{v[NR] = $1} END {printf "%s to %s", v[1], v[NR]}'; }

echo "measuring start-up ($starts starts each)..." >&2
startup_ms "$game" Vorlux >/dev/null
startup_ms "$bare" Bare >/dev/null
game_starts=() bare_starts=()
for ((i = 0; i < starts; ++i)); do
  game_starts+=("$(startup_ms "$game" Vorlux)")
  bare_starts+=("$(startup_ms "$bare" Bare)")
done
game_startup=$(printf '%s\n' "${game_starts[@]}" | median)
bare_startup=$(printf '%s\n' "${bare_starts[@]}" | median)

echo "measuring CPU time and memory over $windows windows of $window_seconds s..." >&2
(( $(streams) == 0 )) || fail "a sound stream is left over from the start-up runs"
"$bare" >/dev/null 2>&1 &
bare_pid=$!
started+=("$bare_pid")
wait_for 30 visible '^Bare$' || fail "the bare window did not show"
wait_for 10 at_least_streams 1 || fail "the bare window plays no sound"
"$game" >/dev/null 2>&1 &
game_pid=$!
started+=("$game_pid")
wait_for 30 visible '^Vorlux$' || fail "the title menu did not show"
title_menu=$(visible '^Vorlux$' | head -n 1)
# Without a window manager, keys go to the window that holds the focus.
xdotool windowfocus --sync "$title_menu" key Return
play_started=$(ms_now)
# The play window starts the background loop as it loads.
wait_for 10 at_least_streams 2 || fail "the game plays no sound after Return on the title menu"
sleep "$settle_seconds"
read -r busy0 idle0 < <(machine_ticks)
mapfile -t cpu0 < <("$cpu_clock" "$game_pid" "$bare_pid")
t0=$(us_now)
game_windows=() bare_windows=()
for ((i = 0; i < windows; ++i)); do
  sleep "$window_seconds"
  mapfile -t cpu1 < <("$cpu_clock" "$game_pid" "$bare_pid")
  t1=$(us_now)
  # Seconds of CPU per 10 s of the window as it really lasted.
  game_windows+=("$(awk -v c=$(( cpu1[0] - cpu0[0] )) -v t=$(( t1 - t0 )) 'BEGIN {printf "%.4f", c / t / 100}')")
  bare_windows+=("$(awk -v c=$(( cpu1[1] - cpu0[1] )) -v t=$(( t1 - t0 )) 'BEGIN {printf "%.4f", c / t / 100}')")
  cpu0=("${cpu1[@]}") t0=$t1
done
read -r busy1 idle1 < <(machine_ticks)
(( $(ms_now) - play_started < game_ms - 1000 )) || fail "the windows ran into the end of the game: the machine is too slow or too busy"
game_cpu=$(printf '%s\n' "${game_windows[@]}" | median)
bare_cpu=$(printf '%s\n' "${bare_windows[@]}" | median)
hwm_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
game_hwm=$(hwm_kb "$game_pid") bare_hwm=$(hwm_kb "$bare_pid")
play_window=$(visible '^Vorlux$' | head -n 1)
play_height=$(xdotool getwindowgeometry --shell "$play_window" | awk -F= '/^HEIGHT=/ {print $2}')
(( play_height > 462 )) || fail "the visible Vorlux window is not the play window (height $play_height)"
load_at_end=$(load_average)

awk -v g="$game_cpu" -v b="$bare_cpu" \
    -v gm="$game_hwm" -v bm="$bare_hwm" -v gs="$game_startup" -v bs="$bare_startup" \
    -v extra="$cpu_limit_extra" -v mem="$memory_limit_mb" -v ratio="$startup_limit_ratio" '
function row(figure, measured, reference, limit, ok) {
  printf "%-36s %10s %14s %18s  %s\n", figure, measured, reference, limit, ok ? "ok" : "MISSES"
  if (!ok) missed = 1
}
BEGIN {
  printf "%-36s %10s %14s %18s\n", "figure", "measured", "bare window", "limit"
  row("CPU time per 10 s of play (s)", sprintf("%.3f", g), sprintf("%.3f", b),
      sprintf("<= %.3f", b + extra), g <= b + extra)
  row("peak resident memory (MB)", sprintf("%.1f", gm / 1024), sprintf("%.1f", bm / 1024),
      sprintf("<= %d", mem), gm / 1024 <= mem)
  row("start to window on screen (ms)", sprintf("%.1f", gs), sprintf("%.1f", bs),
      sprintf("<= %.1f (%.2fx)", bs * ratio, gs / bs), gs <= bs * ratio)
  exit missed
}' || missed=1

echo
echo "CPU per 10 s, each ${window_seconds} s window (s): game ${game_windows[*]}; bare window ${bare_windows[*]}"
echo "start to window, all $starts starts (ms): game $(printf '%s\n' "${game_starts[@]}" | spread);" \
     "bare window $(printf '%s\n' "${bare_starts[@]}" | spread)"
awk -v b=$(( busy1 - busy0 )) -v i=$(( idle1 - idle0 )) -v n="$(nproc)" \
    -v l0="$load_at_start" -v l1="$load_at_end" 'BEGIN {
  printf "machine: %d CPUs, %.1f %% busy during the CPU windows; load average %s at the start, %s at the end\n",
         n, 100 * b / (b + i), l0, l1
}'
exit "${missed:-0}"
