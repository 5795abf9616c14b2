#!/usr/bin/env bash
# Runs a test program as the unprivileged user nobody, for the tests that permissions only bind
# when the user is not root:  as_nobody.sh PROGRAM ARGS...
# nobody gets a home and a temporary folder of its own, removed afterwards; the environment
# (the sanitizers' options among it) is kept.
set -euo pipefail
program=$1
if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$program"; then
  echo "as_nobody: nobody cannot run $program (a folder on its way is closed to others)" >&2
  exit 1
fi
home=$(mktemp -d /tmp/djgrooza-nobody.XXXXXX)
trap 'rm -rf "$home"' EXIT
chown nobody:nogroup "$home"
HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home \
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
