# Sourced by the shell tests of the packages (tests/windows/, tests/packaging/):
# counts checks and reports them.
passed=0
failed=0

# check NAME COMMAND...: runs the command; its status is the check's result.
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAIL: $name"
    failed=$((failed + 1))
  fi
}
