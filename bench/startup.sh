#!/usr/bin/env bash
# Start-up to a shown controller on a store with 100 music locations, on the real program under
# Xvfb. Builds a RelWithDebInfo program in build-startup/ (or $BUILD; a build folder that is
# already configured is used as it is, with its own build type), makes a music tree of 100
# folders of three 1 s mp3 files each, registers it with a fresh store, runs one warm-up start and
# then $RUNS (default 5) measured starts, and prints the median.
#
# Each start is timed from exec to the line that DJGROOZA_TRACE_STARTUP makes the program print
# when the controller is first shown. The splash's intro waits about three seconds on purpose
# before it asks for the stage, so the script prints three figures per start:
#   total  exec -> controller shown
#   splash exec -> the splash's start command (mostly the intro's own pause)
#   stage  the start command -> controller shown (the program's own start-up work)
# plus "work" = total minus the intro's designed length (3 s), the time a user who waits through
# the intro does not spend looking at the splash on purpose.
# Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-startup}
runs=${RUNS:-5}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDJ_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target djgrooza djgrooza-packs program_folder >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=1" -ar 44100 -q:a 9 "$work/tone.mp3"
for i in $(seq -w 1 100); do
  mkdir -p "$work/music/Genre $i"
  for t in 1 2 3; do ln "$work/tone.mp3" "$work/music/Genre $i/Artist $i - Song $t.mp3"; done
done
store="$work/settings.sqlite3"
"$build/djgrooza-packs" --store "$store" --music "$work/music" "$build" >/dev/null

# One start inside the virtual display: prints "total splash stage" in ms.
cat >"$work/one-start.sh" <<'ONE'
#!/usr/bin/env bash
set -euo pipefail
program=$1
start=$EPOCHREALTIME
exec 3< <(exec env DJGROOZA_TRACE_STARTUP=1 DJGROOZA_AO=null "$program" 2>&1 >/dev/null)
pid=$!
line=
while IFS= read -r -t 30 text <&3; do
  if [[ $text == "startup: controller shown"* ]]; then line=$text; break; fi
done
shown=$EPOCHREALTIME
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$line" ] || { echo "the controller was never shown" >&2; exit 1; }
# "startup: controller shown at A ms, splash asked at B ms" (in-process clock from main())
read -r inside asked < <(sed -E 's/.* at ([0-9]+) ms, .* at (-?[0-9]+) ms/\1 \2/' <<<"$line")
total=$(( (${shown/./} - ${start/./}) / 1000 ))
loader=$(( total - inside ))
echo "$total $(( asked + loader )) $(( inside - asked ))"
ONE
chmod +x "$work/one-start.sh"

export DJGROOZA_SETTINGS=$store
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  program=$1; runs=$2; one=$3
  echo "warm-up: $("$one" "$program")"
  for r in $(seq 1 "$runs"); do "$one" "$program"; done >"$(dirname "$one")/runs.txt"
' _ "$PWD/$build/djgrooza" "$runs" "$work/one-start.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "runs (total splash stage, ms):"
sed 's/^/  /' "$work/runs.txt"
echo "median total:  $(cut -d' ' -f1 "$work/runs.txt" | median) ms"
echo "median splash: $(cut -d' ' -f2 "$work/runs.txt" | median) ms"
echo "median stage:  $(cut -d' ' -f3 "$work/runs.txt" | median) ms"
echo "median work (total - 3000 ms intro): $(awk '{ print $1 - 3000 }' "$work/runs.txt" | median) ms"
