#!/usr/bin/env bash
# Runs the real plug-in (build/win32/Gripwise.sf) in the stand-in game under Wine, inside a virtual
# X server (Direct3D 9 needs one). All runs share one Xvfb and one Wine session.
#
#   scripts/run-standin.sh check
#       The Windows tests: the shared scenarios in the stand-in game and in the sandbox, which must
#       agree (outcome, trace, game memory dumps); the menu through Direct3D 9 in the Windows-1251
#       ANSI code page and typing under -1252; faults inside the plug-in's calls; the plug-in staying
#       inert without a complete loader. Needs build/win32 and build/linux.
#   scripts/run-standin.sh run [STAND-IN OPTIONS] SCENARIO
#       One scenario (see standin/main.cpp for the options); paths are Linux paths. The game folder
#       and the screenshots go to build/win32/run/adhoc unless --dir and --out say otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win="$root/build/win32"
standin="$win/standin"
sandbox="$root/build/linux/bin/gripwise-sandbox"
work="$win/run"

# winedbg is off: a crash ends the run at once instead of waiting for a debugger.
export WINEDEBUG=-all WINEARCH=win32 WINEPREFIX="$win/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# A Linux path as Wine sees it (drive Z: is the root of the Linux file system).
winpath() { printf 'Z:%s' "$(realpath -m "$1")" | tr '/' '\\'; }

standin_run() {  # [ENV=VALUE...] -- OPTIONS... SCENARIO
  local envs=() arg previous="" verdict=""
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  for arg in "$@"; do
    [ "$previous" != --out ] || verdict="$(printf '%s' "${arg#Z:}" | tr '\\' '/')/exit-code"
    previous=$arg
  done
  local output code attempt
  output=$(mktemp)
  for attempt in 1 2 3; do
    [ -z "$verdict" ] || rm -f "$verdict"
    env "${envs[@]}" timeout "${STANDIN_TIMEOUT:-900}" wine "$standin/gripwise-standin.exe" \
      --plugin "$(winpath "$win/Gripwise.sf")" "$@" 2>&1 | tr -d '\r' > "$output"
    code=${PIPESTATUS[0]}
    # Killed (137) by Wine's server because its exit took over a second (emulation on a busy machine)
    # after the scenario had ended: the stand-in's verdict is in OUT/exit-code.
    if [ "$code" -eq 137 ] && [ -n "$verdict" ] && [ -s "$verdict" ]; then code=$(tr -dc 0-9 < "$verdict"); fi
    # On a busy machine Wine's display driver now and then fails to come up: the game never started.
    [ "$code" -eq 2 ] && [ "$attempt" -lt 3 ] && grep -q '^stand-in game: cannot create the window' "$output" || break
  done
  cat "$output"
  rm -f "$output"
  return "$code"
}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The trace minus what differs by nature: the game folder line, the scenario's path, the menu
# selection and the menu state lines, which the stand-in game cannot see from outside the plug-in.
comparable() { sed -e '1{/^game directory:/d}' -e '/^    selected /d' -e '/^    menu /d' -e 's#^.*[/\\]\([^/\\]*\.scenario\)#\1#' "$1"; }

check_shared() {
  local scenario=$1 name
  name=$(basename "$scenario" .scenario)
  local sb="$work/sandbox/$name" si="$work/standin/$name"
  rm -rf "$sb" "$si"; mkdir -p "$sb/out" "$si/out"
  local sb_code=0 si_code=0
  "$sandbox" --dir "$sb/game" --out "$sb/out" "$scenario" > "$sb/trace.txt" 2>&1 || sb_code=$?
  standin_run -- --loader "$(winpath "$standin/SAMPFUNCS.asi")" --dir "$(winpath "$si/game")" \
    --out "$(winpath "$si/out")" "$(winpath "$scenario")" > "$si/trace.txt" 2>&1 || si_code=$?
  [ "$sb_code" -eq 0 ] || fail "$name: the sandbox exits $sb_code (see $sb/trace.txt)"
  [ "$si_code" -eq 0 ] || fail "$name: the stand-in game exits $si_code (see $si/trace.txt)"
  if ! diff <(comparable "$sb/trace.txt") <(comparable "$si/trace.txt") > "$si/trace.diff"; then
    fail "$name: the traces differ (see $si/trace.diff)"
  fi
  local dumps=0 dump
  for dump in "$sb"/out/*.bin; do
    [ -e "$dump" ] || continue
    dumps=$((dumps + 1))
    cmp -s "$dump" "$si/out/$(basename "$dump")" || fail "$name: game memory $(basename "$dump") differs"
  done
  echo "$name: sandbox $sb_code, stand-in $si_code, $dumps game memory dump(s) compared"
}

check_alone() {  # NAME EXPECTED_CODE [ENV=VALUE...] [@PLANT] -- OPTIONS... SCENARIO
  local name=$1 expected=$2; shift 2
  local dir="$work/standin/$name" code=0
  rm -rf "$dir"; mkdir -p "$dir/out"
  local envs=()
  while [ "$1" != "--" ]; do
    case "$1" in
      @*) "${1#@}" "$dir/game" ;;   # a function that plants files in the game folder first
      *) envs+=("$1") ;;
    esac
    shift
  done
  shift
  standin_run "${envs[@]}" -- --dir "$(winpath "$dir/game")" --out "$(winpath "$dir/out")" "$@" \
    > "$dir/trace.txt" 2>&1 || code=$?
  [ "$code" -eq "$expected" ] || fail "$name: the stand-in game exits $code, expected $expected (see $dir/trace.txt)"
  echo "$name: stand-in $code"
}

# A profile folder with a link that leads out of it and one that stays in it.
plant_links() {
  local folder="$1/SAMPFUNCS/Gripwise"
  mkdir -p "$folder"
  printf 'LANDSTAL 1234 250 1 0 -0.2 -0 50 0.6 0.7 0.45 4 54 80 5 4 P 4 0.45 0 25 1 0.05 0 0.25 -0.15 0.5 0.3 0.2 0.025 10000 40000000 10000000 0 1 0\n' \
    | tee "$1/outside.cfg" > "$folder/inside.cfg"
  ln -s ../../outside.cfg "$folder/away.cfg"
  ln -s inside.cfg "$folder/near.cfg"
}

said() {  # NAME LINE: the run's trace holds that line
  grep -qxF "$2" "$work/standin/$1/trace.txt" || fail "$1: the trace lacks \"$2\""
}

check_png() {
  local file=$1
  [ "$(head -c 8 "$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "$(basename "$file") is not a PNG screenshot"
}

inside() {
  wineboot -i > /dev/null 2>&1
  local loader
  loader=$(winpath "$standin/SAMPFUNCS.asi")
  case "$1" in
    check)
      for scenario in "$root"/tests/scenarios/shared/*.scenario; do check_shared "$scenario"; done
      check_alone windows-cp1251 0 LC_ALL=ru_RU.UTF-8 -- --loader "$loader" --code-page 1251 \
        "$(winpath "$root/standin/scenarios/windows.scenario")"
      local shot
      for shot in menu-d3d9 profiles after-reset; do check_png "$work/standin/windows-cp1251/out/$shot.png"; done
      check_alone faults 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/faults.scenario")"
      check_alone handling-lines 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/handling_lines.scenario")"
      check_alone vehicles 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/vehicles.scenario")"
      check_alone suspension 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/suspension.scenario")"
      check_alone gear-table 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/gear_table.scenario")"
      check_alone moved-table 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/moved_table.scenario")"
      check_alone import-links 0 @plant_links -- --loader "$loader" "$(winpath "$root/standin/scenarios/import_links.scenario")"
      check_alone handling-tables 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/handling_tables.scenario")"
      check_alone test-bench 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/test_bench.scenario")"
      check_alone keys-released-while-hidden 0 -- --loader "$loader" \
        "$(winpath "$root/standin/scenarios/keys_released_while_hidden.scenario")"
      check_alone keys-tapped 0 -- --loader "$loader" "$(winpath "$root/standin/scenarios/keys_tapped.scenario")"
      check_alone windows-cp1252 0 LC_ALL=en_US.UTF-8 -- --loader "$loader" --code-page 1252 \
        "$(winpath "$root/standin/scenarios/code_page_1252.scenario")"
      check_alone inert-without-loader 0 -- --loader none --expect-inert \
        "$(winpath "$root/standin/scenarios/inert.scenario")"
      said inert-without-loader "debug output: Gripwise: SAMPFUNCS.asi is not loaded; the plug-in stays inert"
      check_alone inert-incomplete-loader 0 -- --loader "$(winpath "$standin/partial/SAMPFUNCS.asi")" --expect-inert \
        "$(winpath "$root/standin/scenarios/inert.scenario")"
      said inert-incomplete-loader "debug output: Gripwise: SAMPFUNCS.asi exports no ?ToggleCursor@stMiscInfo@@QAEX_N@Z nor ?ToggleCursor@MiscInfo@@QAEX_N@Z; the plug-in stays inert"
      check_alone newer-loader-names 0 -- --loader "$(winpath "$standin/newer/SAMPFUNCS.asi")" \
        "$(winpath "$root/standin/scenarios/newer_loader.scenario")"
      check_alone failed-expectation 1 -- --loader "$loader" \
        "$(winpath "$root/tests/scenarios/failing_expectation.scenario")"
      ;;
    run)
      shift
      local args=() arg
      for arg in "$@"; do
        if [ -e "$arg" ]; then args+=("$(winpath "$arg")"); else args+=("$arg"); fi
      done
      mkdir -p "$work/adhoc/out"
      standin_run -- --loader "$loader" --dir "$(winpath "$work/adhoc/game")" --out "$(winpath "$work/adhoc/out")" \
        "${args[@]}" || failures=$?
      ;;
  esac
  wineserver -w
  return "$failures"
}

case "${1:-}" in
  __inside)
    shift
    inside "$@"
    ;;
  check|run)
    # Wine's processes are 32-bit Linux programs; on kernels without IA32 emulation qemu-i386 runs
    # them, registered by scripts/setup.sh windows. Without either the Windows runs cannot execute.
    if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
      echo "Windows runs: FAILED, this machine runs no 32-bit x86 programs (neither natively nor through" \
        "qemu-i386 in binfmt_misc): run 'make setup-windows' as root" >&2
      exit 2
    fi
    command -v wine >/dev/null ||
      { echo "Windows runs: FAILED, Wine is not installed: run 'make setup-windows'" >&2; exit 2; }
    for f in "$win/Gripwise.sf" "$standin/gripwise-standin.exe" "$standin/SAMPFUNCS.asi" \
      "$standin/partial/SAMPFUNCS.asi" "$standin/newer/SAMPFUNCS.asi"; do
      [ -e "$f" ] || { echo "missing $f: run 'make dll'" >&2; exit 2; }
    done
    if [ "$1" = check ] && [ ! -x "$sandbox" ]; then echo "missing $sandbox: run 'make build'" >&2; exit 2; fi
    mkdir -p "$work"
    start=$(date +%s)
    status=0
    xvfb-run -a -s '-screen 0 1024x768x24' "$0" __inside "$@" || status=$?
    echo "Windows runs: $(( $(date +%s) - start )) s, $([ $status -eq 0 ] && echo passed || echo "FAILED ($status)")"
    exit $status
    ;;
  *)
    echo "usage: $0 check | run [OPTIONS] SCENARIO" >&2
    exit 2
    ;;
esac
