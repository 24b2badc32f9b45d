#!/usr/bin/env bash
# Runs a test command in a home of its own, as the test programs' main does for itself
# (private_home.h): HOME and the XDG folders inside a fresh scratch folder, removed after.
# Usage: private_home.sh COMMAND [ARG...]
set -euo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/tavrel-test-XXXXXXXX")
trap 'chmod -R u+rwx "$root" 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$root"/{home,config,data,cache,runtime}
chmod 700 "$root/runtime"
export TAVREL_PRIVATE_HOME=$root HOME=$root/home XDG_CONFIG_HOME=$root/config \
  XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache XDG_RUNTIME_DIR=$root/runtime
"$@"
