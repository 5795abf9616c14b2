# Shared by the content generators (sourced, not run).
# A file is made again only when it is missing or older than one of the generator files named in
# GENERATORS; every file is written under a temporary name first, so an interrupted run leaves no
# half file behind that would pass for a finished one.

fresh() {
  local out=$1 generator
  [[ -s $out ]] || return 1
  for generator in "${GENERATORS[@]}"; do
    [[ $out -nt $generator ]] || return 1
  done
}

# Runs "$@" with the temporary file name appended, then moves it into place as $out. Error exit
# does not hold inside jobs, so the commands that make a file chain their steps with &&.
produce() {
  local out=$1
  shift
  fresh "$out" && return 0
  local tmp="${out%.*}.part.${out##*.}"
  "$@" "$tmp" || { rm -f "$tmp"; return 1; }
  mv -f "$tmp" "$out"
}

# Runs jobs at most $JOBS at a time (default 2); `finish` waits for all and fails when one did.
JOBS=${JOBS:-2}
job_failed=$(mktemp -u)
spawn() {
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
  { "$@" || { echo "failed: $*" >&2; : >"$job_failed"; }; } &
}
finish() {
  wait
  [[ ! -e $job_failed ]] || { rm -f "$job_failed"; return 1; }
}
