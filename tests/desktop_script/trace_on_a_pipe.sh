#!/usr/bin/env bash
# The client's trace read from a pipe while the client runs, as `tolvarek --trace | tee run.log` shows it:
# each line goes out as it happens, not when the output's buffer fills or the client exits.
#   trace_on_a_pipe.sh CLIENT SCENARIO WORKDIR
set -u
client=$1 scenario=$2 work=$3
rm -rf "$work"
mkdir -p "$work/writable"
# A run in real time far longer than the wait below: a line held back until the exit is never read in time.
exec {trace}< <(exec "$client" --trace --seconds 60 --server "$scenario" --writable "$work/writable" 2>"$work/stderr")
client_pid=$!
trap 'kill "$client_pid" 2>/dev/null' EXIT
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ] && IFS= read -r -t $((deadline - SECONDS)) -u "$trace" line; do
  case $line in
    "tick "*": scene "*)
      kill -0 "$client_pid" 2>/dev/null || { echo "trace: \"$line\" came only when the client had ended"; exit 1; }
      echo "trace: \"$line\" read while the client runs"
      exit 0
      ;;
  esac
done
echo "trace: no scene line on the pipe within 30 s while the client ran"
cat "$work/stderr"
exit 1
