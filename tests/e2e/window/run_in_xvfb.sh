#!/usr/bin/env bash
# Runs one window check (a script beside this one) on a virtual X screen.
# usage: run_in_xvfb.sh CHECK ARGS...   exit 77 (skipped) without xvfb-run or xdotool
set -euo pipefail
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
done
here="$(cd "$(dirname "$0")" && pwd)"
check="$1"
shift
exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "$here/$check" "$@"
