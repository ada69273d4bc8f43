#!/usr/bin/env bash
# The house style (.clang-format), checked on every C++ file git knows of (every one in the
# source folders outside a checkout). Prints each file that clang-format would change; exits 1
# if any. `clang-format -i FILE` puts one right.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
format=$(command -v clang-format || command -v clang-format-14) || {
  echo "check_format: clang-format is not installed (Debian: apt-get install clang-format)"
  exit 1
}
files() {
  git ls-files -- '*.cpp' '*.h' 2>/dev/null || find src tests bench tools fuzz -name '*.cpp' -o -name '*.h'
}
# One clang-format a file, as many at once as there are cores.
out=$(files | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c \
  '"$1" --dry-run -Werror "$2" >/dev/null 2>&1 || echo "$2: not in the house style (clang-format -i $2)"' \
  _ "$format" {})
if [ -n "$out" ]; then
  echo "$out"
  exit 1
fi
echo "format: every C++ file is in the house style"
