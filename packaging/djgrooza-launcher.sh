#!/bin/sh
# Starts the installed DJ Grooza. The content packs of its program folder are registered in the
# user's settings store first, so that a first start has its backgrounds, voice and sounds; a
# second registration changes nothing.
set -e
program_folder="$(dirname "$(readlink -f "$0")")/../lib/djgrooza"
"$program_folder/djgrooza-packs" "$program_folder" >/dev/null || true
exec "$program_folder/djgrooza" "$@"
