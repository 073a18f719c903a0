# shellcheck shell=bash
# What scripts/run.sh and scripts/test.sh share, sourced: each step says in a
# line of its own what it is about to do, and a step that fails says after the
# words of the tool that failed which step it was and what to do next.

# step <what it is about to do> <the step, as its failure names it> <what to do next>
step() {
  echo "==> $1"
  step_name=$2 step_next=$3
}

# What to do next when apt fails.
# shellcheck disable=SC2034 # for the scripts that source this
apt_next="Read apt's message above. A Release file past its Valid-Until date means the mirror is out of date:\
 run apt-get update again later, or pick another mirror in /etc/apt/sources.list."

# shellcheck disable=SC2154 # the step's, set by step
trap 'rc=$?; [ $rc -eq 0 ] || echo "${0##*/}: $step_name failed (exit $rc). $step_next" >&2' EXIT
