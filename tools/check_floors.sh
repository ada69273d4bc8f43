#!/usr/bin/env bash
# The floor plan of the source tree (docs/architecture.md), checked include by include.
# Each game folder stands on a floor and includes only folders on lower floors; the runtime
# (src/platform) includes no game folder, and only the runtime and the hosts see the
# third-party libraries. Within the runtime only the backends (src/platform/sdl, the desktop's;
# src/platform/headless, the recorder) see SDL, and nothing else of the runtime or the game
# includes a backend: the hosts pick one. Prints every include that runs against the plan;
# exits 1 if any.
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src" || exit 2

# Lowest first. A folder may include itself and anything listed before it.
floors=(platform core characters props economy saving flow app)
floor_of() {
  local i
  for i in "${!floors[@]}"; do [ "${floors[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

# Libraries the game must reach only through the runtime's interfaces.
third_party='^(SDL|SDL2/|box2d/|sqlite3|nlohmann/)'
# What only a backend includes, and the backends themselves.
sdl='^(SDL|SDL2/)'
backend='^platform/(sdl|headless)/'

bad=0
while IFS= read -r file; do
  folder=${file%%/*}
  own=$(floor_of "$folder")
  [ "$own" -lt 0 ] && continue
  while IFS= read -r line; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
    top=${target%%/*}
    if [ "$target" != "$top" ]; then
      t=$(floor_of "$top")
      if [ "$t" -gt "$own" ]; then
        echo "$file: includes $target, which stands above $folder"
        bad=1
      fi
    fi
    if [[ "$folder" != platform && "$folder" != app && "$target" =~ $third_party ]]; then
      echo "$file: includes $target; game code reaches libraries only through src/platform"
      bad=1
    fi
    if [[ "$folder" == platform && ! "$file" =~ $backend && "$target" =~ $sdl ]]; then
      echo "$file: includes $target; within the runtime only a backend (src/platform/sdl) sees SDL"
      bad=1
    fi
    if [[ "$folder" != app && ! "$file" =~ $backend && "$target" =~ $backend ]]; then
      echo "$file: includes $target, a backend; the runtime and the game reach it through its interfaces"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

[ "$bad" -eq 0 ] && echo "floor plan: every include stands on a lower floor"
exit "$bad"
