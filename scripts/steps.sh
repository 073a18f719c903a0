# shellcheck shell=bash
# What scripts/run.sh and scripts/test.sh share, sourced: each step says in a
# line of its own what it is about to do, and a step that fails says after the
# words of the tool that failed which step it was and what to do next.

# step <what it is about to do> <the step, as its failure names it> <what to do next>
step() {
  echo "==> $1"
  step_name=$2 step_next=$3
}

# What to do next when apt fails: install-deps.sh's last line says why (the
# machine cannot reach the mirror, the mirror is out of date, or apt's message).
# shellcheck disable=SC2034 # for the scripts that source this
apt_next="The line above says why and what to do;"

# shellcheck disable=SC2154 # the step's, set by step
trap 'rc=$?; [ $rc -eq 0 ] || echo "${0##*/}: $step_name failed (exit $rc). $step_next" >&2' EXIT
