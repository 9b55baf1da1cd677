#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing. Uses sudo when
# not root. Safe to run again.
#   install-deps.sh         the desktop build and its tests
#   install-deps.sh --web   also the browser build (Emscripten, Brotli) and its tests (Chromium,
#                           and playwright-core from the npm registry into tests/web/node_modules)
set -eu

web=no
[ "${1:-}" = "--web" ] && web=yes

packages="g++ cmake ninja-build pkg-config libsqlite3-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0 libstb-dev fonts-dejavu-core xvfb x11-apps libopenal-dev python3 coreutils"

[ "$web" = yes ] && packages="$packages emscripten brotli chromium nodejs"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
web_modules() {
  [ "$web" = yes ] || return 0
  here=$(dirname "$0")/../tests/web
  [ -d "$here/node_modules/playwright-core" ] && return 0
  echo "install-deps: installing the browser tests' node modules"
  (cd "$here" && npm ci --no-audit --no-fund)
}

if [ -z "$missing" ]; then
  web_modules
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: need root (or sudo) to install:$missing" >&2
  exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
if ! $as_root apt-get install -y --no-install-recommends $missing; then
  $as_root apt-get update
  # shellcheck disable=SC2086
  $as_root apt-get install -y --no-install-recommends $missing
fi
web_modules
