#!/usr/bin/env bash
# The house's include rules: every include between folders of platform/ and game/ must be allowed by
# the layer table in docs/LAYOUT.md; game code includes only the engine layer, itself and the standard
# library; no public engine header lets a third-party library through.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0

# The table's rows: "| platform/core | platform/math platform/system |" -> "platform/core platform/math ..."
table=$(awk -F'|' '/^\| *(platform|game)(\/[a-z_]+)? *\|/ {
          gsub(/^ +| +$/, "", $2); gsub(/^ +| +$/, "", $3); print $2 " " $3 }' docs/LAYOUT.md)
if [ -z "$table" ]; then
  echo "docs/LAYOUT.md has no layer table"
  exit 1
fi

# One pass over every include between folders: "file:target" lines, checked against the table.
# A folder's subfolders count as the folder: platform/physics/detail -> platform/physics.
verdict=$(grep -rnE '^\s*#\s*include\s*"(platform|game)/' platform game --include='*.h' --include='*.cpp' |
  sed -E 's/^([^:]+):[0-9]+:.*#\s*include\s*"([^"]+)".*/\1:\2/' |
  awk -v table="$table" '
    function folder(path,   parts, n) {
      n = split(path, parts, "/")
      return n > 2 ? parts[1] "/" parts[2] : parts[1]
    }
    BEGIN {
      n = split(table, rows, "\n")
      for (i = 1; i <= n; i++) { m = split(rows[i], cells, " "); listed[cells[1]] = 1
        for (j = 2; j <= m; j++) may[cells[1], cells[j]] = 1 }
    }
    {
      split($0, pair, ":"); from = folder(pair[1]); to = folder(pair[2])
      if (from == to) next
      if (!(from in listed)) { if (!(from in told)) print from " is not in the layer table of docs/LAYOUT.md"; told[from] = 1; next }
      top = to; sub(/\/.*/, "", top)
      if ((from, to) in may || (from, top "/*") in may) next
      print pair[1] " includes " pair[2] ": " from " may not include " to " (docs/LAYOUT.md)"
    }')
if [ -n "$verdict" ]; then
  echo "$verdict"
  status=1
fi

bad=$(grep -rnE '^\s*#\s*include\s*[<"]' game --include='*.h' --include='*.cpp' |
      grep -vE '#\s*include\s*"(platform|game)/' |
      grep -vE '#\s*include\s*<[a-z_0-9]+>' || true)
if [ -n "$bad" ]; then
  echo "game code includes something other than platform/, game/ or the standard library:"
  echo "$bad"
  status=1
fi

# Headers under a detail/ folder are the engine's private implementation and may use libraries;
# no public header may include them.
leaks=$(grep -rnE '#\s*include\s*[<"](SDL|GL/|GLES|btBullet|Bullet|LinearMath|BulletCollision|BulletDynamics|sqlite3|nlohmann|imgui|glm/|stb)' \
        platform --include='*.h' | grep -v '/detail/' || true)
private=$(grep -rnE '#\s*include\s*"platform/.*/detail/' platform game --include='*.h' | grep -v '/detail/[^:]*:' || true)
private+=$(grep -rnE '#\s*include\s*"platform/.*/detail/' game || true)
if [ -n "$leaks$private" ]; then
  echo "engine headers let a third-party library through:"
  echo "$leaks"
  echo "$private"
  status=1
fi

[ $status -eq 0 ] && echo "dependency direction: ok"
exit $status
