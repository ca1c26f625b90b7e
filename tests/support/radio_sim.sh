# Radios played by radio-sim on pseudo-terminals, for the end-to-end scripts
# and benchmarks. Sourced after e2e_checks.sh, with $sim set to the radio-sim
# program; the script stops its radios with stop_sims (also on exit: trap it).
sims=()
# radio-sim options every radio gets: a radio left behind ends by itself, and
# it answers at once (a benchmark that wants the radio's own pace sets its own).
sim_options=(--idle-timeout 60 --turnaround 0)

# start_sim NAME [radio-sim options]: starts a radio that saves its memory
# into NAME.saved when stopped; its terminal is in $port and in the file
# NAME.port, its process in $sim_pid.
start_sim() {
  local name="$1"; shift
  # A file left by an earlier radio of this name would be read before the new
  # radio has written its terminal's path.
  rm -f "$name.simout"
  "$sim" "${sim_options[@]}" --save "$name.saved" "$@" >"$name.simout" 2>"$name.simerr" &
  sim_pid=$!
  sims+=("$sim_pid")
  for _ in $(seq 200); do
    [ -s "$name.simout" ] && break
    sleep 0.05
  done
  port="$(head -n1 "$name.simout")"
  [ -n "$port" ] || { fail "$name: radio-sim did not start"; return 1; }
  echo "$port" >"$name.port"
}

# Stops every radio; each saves its memory and must exit cleanly.
stop_sims() {
  local pid status
  for pid in "${sims[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${sims[@]}"; do
    wait "$pid"; status=$?
    [ "$status" -eq 0 ] || fail "radio-sim $pid exited with $status"
  done
  sims=()
}

# Kills every radio at once, as a cable pulled out does: nothing is saved.
kill_sims() {
  local pid
  for pid in "${sims[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  for pid in "${sims[@]}"; do wait "$pid" 2>/dev/null; done
  sims=()
}
