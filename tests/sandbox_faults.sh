#!/bin/sh
# The sandbox facing hostile input: each row runs it on one set-up and checks the exit code and a
# text of the output. Usage: sandbox_faults.sh SANDBOX SCENARIO_DIR
sandbox=$1
scenarios=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# row NAME EXPECTED_CODE TEXT COMMAND...
row() {
  name=$1 want=$2 text=$3
  shift 3
  "$@" > "$work/out.txt" 2>&1
  code=$?
  if [ "$code" -ne "$want" ] || ! grep -qF -- "$text" "$work/out.txt"; then
    echo "FAIL $name: exit $code (want $want), output:"
    sed 's/^/    /' "$work/out.txt" | head -20
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

mkdir "$work/folder.scenario"
: > "$work/empty.scenario"
printf '# only a comment\n\n' > "$work/comments.scenario"
ln -s "$work/loop-b" "$work/loop-a"
ln -s "$work/loop-a" "$work/loop-b"
printf 'frames 1\nset 400 Mass 1e300\n' > "$work/huge-float.scenario"
printf 'frames 1\nset 400 Mass 1e38\n' > "$work/large-float.scenario"

row "a folder as scenario" 2 "Is a directory" "$sandbox" "$work/folder.scenario"
row "an empty scenario" 2 "holds no action" "$sandbox" "$work/empty.scenario"
row "a scenario of comments" 2 "holds no action" "$sandbox" "$work/comments.scenario"
row "an endless file" 2 "larger than 1048576 bytes" "$sandbox" /dev/zero
row "a symlink loop" 2 "Too many levels of symbolic links" "$sandbox" "$work/loop-a"
row "a missing file" 2 "No such file or directory" "$sandbox" "$work/missing.scenario"
row "a file reporting size 0 (/proc) is read" 2 "unknown action 'Name:'" "$sandbox" /proc/self/status
row "--window without a display" 2 "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$sandbox" --window
row "a value beyond a float" 2 "beyond a 32-bit float's range" "$sandbox" "$work/huge-float.scenario"
row "a large float" 0 "passed" "$sandbox" "$work/large-float.scenario"
row "a slider's own minimum as written" 0 "passed" "$sandbox" "$scenarios/slider_minimum.scenario"

# The trace reaches the log line by line: a run killed in the middle leaves what it did so far.
printf 'frames 1\nwait 5\n' > "$work/endless.scenario"
i=0
while [ $i -lt 50 ]; do echo "frames 1000000" >> "$work/endless.scenario"; i=$((i + 1)); done
timeout -s KILL 3 "$sandbox" "$work/endless.scenario" > "$work/killed.txt" 2>&1
if grep -q '^\[2\] wait 5' "$work/killed.txt"; then
  echo "ok   a killed run's trace"
else
  echo "FAIL a killed run's trace:"; sed 's/^/    /' "$work/killed.txt" | head
  failures=$((failures + 1))
fi

exit $((failures != 0))
