#!/usr/bin/env bash
# Plays the login in the client's window as a person would, under a virtual X server of its own: clicks
# and keys through the X server (xdotool), while the client's script watches what the window shows.
#   play_in_window.sh CLIENT SCENARIO SCRIPT WORKDIR
# Every wait is bounded; the X server and the client are stopped at the end, failed or not.
set -u
client=$1 scenario=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work/writable"
log="$work/client.log"
: >"$log"
xvfb_pid="" client_pid=""

stop() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap stop EXIT

fail() {
  echo "window test: $*"
  echo "--- client output"
  cat "$log"
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# The keysyms ("U01B0") of the letters of $1 beyond ASCII, each once.
unicode_keysyms() {
  local LC_ALL=C.UTF-8 i point
  for ((i = 0; i < ${#1}; i++)); do
    printf -v point '%d' "'${1:i:1}"
    [ "$point" -gt 127 ] && printf 'U%04X\n' "$point"
  done | sort -u
}

client_running() { kill -0 "$client_pid" 2>/dev/null; }

# Waits for the client's output to show the text $2 at least $3 times (default once).
await_output() {
  local seconds=$1 text=$2 times=${3:-1}
  within "$seconds" sh -c '[ "$(grep -cF -- "$1" "$2")" -ge "$3" ] || ! kill -0 "$4" 2>/dev/null' \
    - "$text" "$log" "$times" "$client_pid" || fail "no \"$text\" within $seconds s"
  [ "$(grep -cF -- "$text" "$log")" -ge "$times" ] || fail "the client ended before \"$text\""
}

# Where the centre of the widget named $1 lies in the window, from the client's last dump of the screen
# (scene coordinates with the origin at the bottom left; the window is 1280 x 720, one pixel a unit).
centre_of() {
  grep -F "\"$1\"" "$log" | tail -1 | sed -E 's/.* at \(([-0-9.]+),([-0-9.]+)\).*/\1 \2/' |
    awk '{ printf "%d %d", $1, 720 - $2 }'
}

click() {
  local at
  at=$(centre_of "$1")
  [ -n "$at" ] || fail "no widget $1 in the dump"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1 || fail "cannot click $1"
}

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
within 10 test -s "$work/display" || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# xdotool types a letter beyond the keyboard's map by remapping a spare key for it and back again; on a
# busy machine the map can change back before the client has read the key, and the letter is lost on the
# way, not by the client. So every letter of the name beyond ASCII gets a key of its own for the whole run.
name="Lưu Đức Thơ Ắn"
keycode=240
for keysym in $(unicode_keysyms "$name"); do
  xmodmap -e "keycode $keycode = $keysym $keysym" || fail "cannot give $keysym a key"
  keycode=$((keycode + 1))
done

cd "$work"
"$client" --window --frame-size 1280x720 --server "$scenario" --script "$script" --writable "$work/writable" \
  >"$log" 2>&1 &
client_pid=$!
within 20 sh -c 'xdotool search --name "^Tolvarek$" >"$1" 2>/dev/null' - "$work/window" ||
  fail "no window titled Tolvarek"
window=$(head -1 "$work/window")
await_output 60 'TextField "tfLoginUser"'

# Hidden and shown again, the app goes to the background and comes back.
xdotool windowunmap "$window"
await_output 10 "window: minimised, the app goes to the background"
xdotool windowmap "$window"
await_output 10 "window: restored, the app comes back to the foreground"
# With no window manager on the virtual server, nobody gives the restored window the keyboard back; keys
# typed before the focus has moved would go to the root window.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || { xdotool windowfocus "$window"; false; }; }
within 10 has_focus 2>/dev/null || fail "the restored window did not get the keyboard"

click tfLoginUser
# Should a key still go astray, the name is typed once more (cleared first).
for attempt in 1 2 3; do
  xdotool type --delay 250 "$name"
  within 10 grep -qF "text=\"$name\"" "$log" && break
  echo "window test: the name did not arrive whole (attempt $attempt)"
  [ "$attempt" -eq 3 ] || xdotool key --delay 20 --repeat 20 BackSpace
done
await_output 1 "text=\"$name\""
xdotool key --delay 20 --repeat 14 BackSpace
xdotool type --delay 40 "alice"
click tfLoginPassword
xdotool type --delay 40 "secret-1"
click btnLogin
await_output 60 "script done"
within 10 sh -c '! kill -0 "$1" 2>/dev/null' - "$client_pid" || fail "the client did not end after its script"
wait "$client_pid"
code=$?
client_pid=""
[ "$code" -eq 0 ] || fail "the client exited with $code"
[ -s "$work/lobby_window.png" ] || fail "no screenshot of the window"
cat "$log"
