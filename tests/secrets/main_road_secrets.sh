#!/bin/sh
# Plays the main road and then looks for its secrets in clear: the password typed at the login and the
# session id the server hands out must appear nowhere in what the client and the local server printed
# (trace, log lines, HTTP records) nor in the settings store; the credential store is the one file that
# keeps the password, and it must not keep it readable as it was typed.
#   main_road_secrets.sh CLIENT SCENARIO SCRIPT WRITABLE
set -u
client=$1 scenario=$2 script=$3 writable=$4
password="secret-1"
session="local-session"
rm -rf "$writable" && mkdir -p "$writable"
output="$writable.log"
if ! "$client" --server "$scenario" --script "$script" --fast --writable "$writable" >"$output" 2>&1; then
  tail -n 40 "$output"
  echo "the main road failed"
  exit 1
fi
grep -q "script done" "$output" || { echo "the main road did not finish"; exit 1; }
status=0
for secret in "$password" "$session"; do
  if grep -n -F "$secret" "$output"; then
    echo "a secret in clear in the output: $secret"
    status=1
  fi
  if grep -rl -F "$secret" "$writable"; then
    echo "a secret in clear in the writable folder: $secret"
    status=1
  fi
done
[ -s "$writable/UserDefault.xml" ] || { echo "no settings were written: the road did not log in"; status=1; }
[ $status -eq 0 ] && echo "no secret in clear"
exit $status
