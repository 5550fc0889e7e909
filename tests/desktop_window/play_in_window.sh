#!/usr/bin/env bash
# Plays the client's window as a person would, under a virtual X server of its own: clicks, keys and window
# changes through the X server (xdotool), while the client's scripts watch what the window shows.
#   play_in_window.sh CLIENT SCENARIO NAME_SCRIPT LOGIN_SCRIPT WORKDIR
# First the Vietnamese name is typed with no locale at all in the client's environment; then, in a UTF-8
# one, the login: the window hidden and shown again, the name typed, and the window resized to a narrower
# and to a wider shape, where the frame must show whole between bars and the clicks land where the widgets
# are drawn; last, a short run whose own background and foreground steps take the window's way. The name
# is typed once: each letter has a key of its own and the window has the keyboard, so a letter that does
# not arrive is a fault. Every wait is bounded; the X server and the client are stopped
# at the end, failed or not.
set -u
client=$1 scenario=$2 name_script=$3 login_script=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
# This script's own tools (bash's letter counting, xdotool) read the name as UTF-8.
export LC_ALL=C.UTF-8
log=/dev/null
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
  local i point
  for ((i = 0; i < ${#1}; i++)); do
    printf -v point '%d' "'${1:i:1}"
    [ "$point" -gt 127 ] && printf 'U%04X\n' "$point"
  done | sort -u
}

# Waits for the client's output to show the text $2 at least $3 times (default once).
await_output() {
  local seconds=$1 text=$2 times=${3:-1}
  within "$seconds" sh -c '[ "$(grep -cF -- "$1" "$2")" -ge "$3" ] || ! kill -0 "$4" 2>/dev/null' \
    - "$text" "$log" "$times" "$client_pid" || fail "no \"$text\" within $seconds s"
  [ "$(grep -cF -- "$text" "$log")" -ge "$times" ] || fail "the client ended before \"$text\""
}

# Where the centre of the widget named $1 is drawn in the window, from the client's last dump of the screen:
# scene coordinates (origin at the bottom left; the 1280 x 720 design, one unit a pixel of the frame at
# launch) through the frame's place in the window as it is now, as large as fits, centred between bars.
centre_of() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  grep -F "\"$1\"" "$log" | tail -1 | sed -E 's/.* at \(([-0-9.]+),([-0-9.]+)\).*/\1 \2/' |
    awk -v w="$WIDTH" -v h="$HEIGHT" '{
      s = w / 1280 < h / 720 ? w / 1280 : h / 720
      printf "%d %d", (w - 1280 * s) / 2 + $1 * s, (h - 720 * s) / 2 + (720 - $2) * s }'
}

click() {
  local at
  at=$(centre_of "$1")
  [ -n "$at" ] || fail "no widget $1 in the dump"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1 || fail "cannot click $1"
}

# Starts the client with the script $1, its output in $2, in the environment given after them (env's
# arguments), and waits for its window.
start_client() {
  local script=$1
  log=$2
  shift 2
  : >"$log"
  env "$@" "$client" --window --frame-size 1280x720 --server "$scenario" --script "$script" \
    --writable "$work/writable" >"$log" 2>&1 &
  client_pid=$!
  within 20 sh -c 'xdotool search --name "^Tolvarek$" >"$1" 2>/dev/null' - "$work/window" ||
    fail "no window titled Tolvarek"
  window=$(head -1 "$work/window")
}

# With no window manager on the virtual server, nobody gives a window the keyboard; keys typed before the
# focus has moved would go to the root window.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || { xdotool windowfocus "$window"; false; }; }

# Types the name into the login's name field, once, at an ordinary pace.
type_name() {
  within 10 has_focus 2>/dev/null || fail "the window did not get the keyboard"
  click tfLoginUser
  xdotool type --delay 40 "$name"
  within 30 sh -c 'grep -qF -- "text=\"$1\"" "$2" || ! kill -0 "$3" 2>/dev/null' - "$name" "$log" "$client_pid"
  grep -qF "text=\"$name\"" "$log" && return
  fail "the name typed as \"$name\" arrived as $(grep -F '"tfLoginUser"' "$log" | tail -1 | grep -oE 'text="[^"]*"' ||
    echo 'nothing')"
}

# Waits for the client to end after its script, with 0.
await_exit() {
  await_output 60 "script done"
  within 10 sh -c '! kill -0 "$1" 2>/dev/null' - "$client_pid" || fail "the client did not end after its script"
  wait "$client_pid"
  local code=$?
  client_pid=""
  [ "$code" -eq 0 ] || fail "the client exited with $code"
}

# The window resized to $2 x $3 shows the frame of the name just typed (name_typed.png) whole, at half its
# size, at $4 (WxH+X+Y), and black bars at $5 and $6; the window's picture is kept as $1.png.
resized_window_shows_frame() {
  local picture=$work/$1.png
  xdotool windowsize --sync "$window" "$2" "$3" || fail "cannot resize the window to $2 x $3"
  within 10 window_shows_frame "$picture" "$4" "$5" "$6" ||
    fail "the window of $2 x $3 does not show the frame whole between bars ($seen; see $picture)"
}

window_shows_frame() {
  local picture=$1 frame=$2 bar bright difference
  import -window "$window" "$picture" 2>/dev/null || { seen="no picture of the window"; return 1; }
  for bar in "$3" "$4"; do
    bright=$(identify -format '%[fx:maxima]' "$picture[$bar]")
    [ "$bright" = 0 ] || { seen="the bar at $bar is not black (brightest $bright)"; return 1; }
  done
  difference=$(compare -metric RMSE "$work/name_typed.png[640x360]" "$picture[$frame]" null: 2>&1 |
    sed -E 's/.*\((.*)\).*/\1/')
  seen="the frame at $frame differs from the one drawn by $difference"
  awk -v d="$difference" 'BEGIN { exit !(d + 0 < 0.03) }'
}

# The server keeps its state between clients (-noreset): otherwise it starts afresh when its last client
# leaves, as xmodmap does below before the client has come, and the name's keys would be gone again.
Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
within 10 test -s "$work/display" || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# xdotool types a letter beyond the keyboard's map by remapping a spare key for it and back again; the
# map can change back before the client has read the key, and the letter is lost on the way, not by the
# client. So every letter of the name beyond ASCII gets a key of its own for the whole run.
name="Lưu Đức Thơ Ắn"
keycode=240
for keysym in $(unicode_keysyms "$name"); do
  xmodmap -e "keycode $keycode = $keysym $keysym" || fail "cannot give $keysym a key"
  xmodmap -pk | grep -qE "^[[:space:]]*$keycode[[:space:]]+$(printf '0x%x' $((0x1000000 + 0x${keysym#U}))) " ||
    fail "the key map lost the key of $keysym"
  keycode=$((keycode + 1))
done

cd "$work"
# The client's environment without a locale of any kind, and with the usual UTF-8 one.
no_locale=(-u LANG -u LANGUAGE)
for variable in $(compgen -e | grep '^LC_'); do no_locale+=(-u "$variable"); done

start_client "$name_script" "$work/name.log" "${no_locale[@]}"
await_output 60 'TextField "tfLoginUser"'
type_name
await_exit
echo "window test: with no locale in the environment the name arrived whole"

start_client "$login_script" "$work/login.log" "${no_locale[@]}" LANG=C.UTF-8
await_output 60 'TextField "tfLoginUser"'
# Hidden and shown again, the app goes to the background and comes back.
xdotool windowunmap "$window"
await_output 10 "window: minimised, the app goes to the background"
xdotool windowmap "$window"
await_output 10 "window: restored, the app comes back to the foreground"
type_name
# Narrower, bars above and below; wider, bars left and right.
resized_window_shows_frame window_narrower 640 720 640x360+0+180 640x180+0+0 640x180+0+540
resized_window_shows_frame window_wider 1600 360 640x360+480+0 480x360+0+0 480x360+1120+0
# The clicks land where the widgets are drawn: the name's and the password's fields in the narrower
# window, the login button in the wider one. The name's field lies well above the frame's middle, so a
# mouse read without the fit misses it: stretched over the window onto the frame, the click lands on the
# password's field; read unscaled, on no field at all. Enter closes the keyboard first, so that only a
# click on the name's field lets the name be typed again, and the script waits for "alice" to show there.
xdotool key Return
xdotool windowsize --sync "$window" 640 720 || fail "cannot resize the window to 640 x 720"
click tfLoginUser
xdotool key --delay 20 --repeat 14 BackSpace
xdotool type --delay 40 "alice"
click tfLoginPassword
xdotool type --delay 40 "secret-1"
xdotool windowsize --sync "$window" 1600 360 || fail "cannot resize the window to 1600 x 360"
click btnLogin
await_exit
# Screenshots keep giving the frame at its launch size.
[ "$(identify -format '%wx%h' "$work/lobby_window.png" 2>/dev/null)" = 1280x720 ] ||
  fail "no screenshot of the window's frame at 1280 x 720"

# The run's own background and foreground steps take the window's way, once each.
log=$work/steps.log
timeout 30 "$client" --window --frame-size 640x360 --server "$scenario" --writable "$work/writable" \
  --frames 30 --background-at 10 --foreground-at 20 >"$log" 2>&1 || fail "the run with the two steps failed"
for step in "--background-at, the app goes to the background" \
  "--foreground-at, the app comes back to the foreground"; do
  [ "$(grep -cF -- "window: $step" "$log")" = 1 ] || fail "not once \"window: $step\""
done
cat "$work/name.log" "$work/login.log" "$log"
