# Sourced first by every end-to-end script: how a script skips and fails, and
# the checks for what it needs. Exit status 77 is a skip for ctest.

skip() {
  echo "SKIP: $*"
  exit 77
}

# fail MESSAGE: the failure, with $fail_context (a seed, say) when set, then
# whatever the script's own fail_details prints (logs), when it defines one.
fail() {
  echo "FAIL${fail_context:+ ($fail_context)}: $*"
  declare -F fail_details >/dev/null && fail_details
  exit 1
}

# require_tools TOOL...: skips unless every tool is on the PATH.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
  done
}

# require_demo FOLDER: skips unless the demo test was built there.
require_demo() {
  [[ -f $1/demo.ktx ]] || skip "the demo test is not built"
}

# require_pyatspi: Debian's Python with the accessibility bindings, and the
# accessibility bus.
require_pyatspi() {
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
  [[ -e /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is missing"
}
