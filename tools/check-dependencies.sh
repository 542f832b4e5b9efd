#!/usr/bin/env bash
# Game code may include the engine layer and the standard library only; the engine layer's headers
# must not leak a third-party library to what includes them.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0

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
