#!/usr/bin/env bash
# scripts/bench in its quick form on the cipher benchmark: the summary has
# one plain line per goal, and a deliberately slowed measured work makes the
# goal fail and the script exit non-zero. A program that is missing fails too.
set -uo pipefail
root=$1
build=$2
work=$(mktemp -d /tmp/kontrolix-bench-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

summary_of() { sed -n '/^== summary$/,$p' "$1" | tail -n +2; }

run() {
  local out=$1; shift
  "$root/scripts/bench" --quick --no-build --build-dir "$build" "$@" >"$out" 2>&1
}

# Four times the work against an unchanged baseline: far past the goal of 1.5.
KONTROLIX_BENCH_SLOWDOWN=4 run "$work/slow" cipher
status=$?
cat "$work/slow"
((status != 0)) || fail "a failed goal left the exit status 0"
summary=$(summary_of "$work/slow")
[[ $summary =~ ^bench\ cipher\ ratio=[0-9.]+\ goal=1\.5\ FAIL$ ]] ||
  fail "the summary does not show the failed goal: '$summary'"
! grep -q $'\e' "$work/slow" || fail "the output holds colour codes"

# The same run unslowed: one line, and the exit status agrees with it.
run "$work/plain" cipher
status=$?
summary=$(summary_of "$work/plain")
[[ $summary =~ ^bench\ cipher\ ratio=([0-9.]+)\ goal=1\.5\ (ok|FAIL)$ ]] ||
  fail "no summary line for the unslowed run: '$summary'"
slowed=$(sed -E 's/.*ratio=([0-9.]+).*/\1/' <<<"$(summary_of "$work/slow")")
awk -v a="$slowed" -v b="${BASH_REMATCH[1]}" 'BEGIN { exit !(a > 2 * b) }' ||
  fail "four times the work did not show in the ratio ($slowed against ${BASH_REMATCH[1]})"
if [[ ${BASH_REMATCH[2]} == ok ]]; then
  ((status == 0)) || fail "every goal met, yet exit status $status"
else
  ((status != 0)) || fail "a failed goal left the exit status 0"
fi

# A program that is not there is a failure, not a silent gap.
run "$work/missing" nosuchbench
status=$?
((status != 0)) || fail "a missing benchmark left the exit status 0"
summary_of "$work/missing" | grep -q '^bench nosuchbench ratio=nan .*FAIL' ||
  fail "the missing benchmark is not in the summary"
echo "scripts/bench reports its goals"
