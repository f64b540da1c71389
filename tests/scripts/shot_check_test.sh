#!/bin/sh
# scripts/shot-check on a table of traces: kept and broken promises, and
# broken files that must be named with their line.
checker="$1"
dir="$2"
status=0
expect() {  # file, exit code, text the output must hold
  out=$("$checker" "$dir/$1" 2>&1)
  code=$?
  if [ "$code" -ne "$2" ] || ! printf '%s' "$out" | grep -qF -- "$3"; then
    echo "$1: wanted exit $2 and '$3', got exit $code:"
    echo "$out"
    status=1
  fi
}
expect kept.jsonl 0 "shots 2: 2 landed as their ghost showed (100.0%)"
expect kept.jsonl 0 "released during a slide (0-13 frames after a row advance): 1, 1 as shown"
expect broken_promise.jsonl 1 "shown 4 (snap), landed 15 (snap)"
expect gatling.jsonl 1 "gatling bullets 2: 1 popped what their rings showed"
expect gatling.jsonl 1 "bullet 2: marked [], popped [51]"
expect gatling.jsonl 1 "shots 1: 1 landed as their ghost showed (100.0%)"
expect cut_short.jsonl 2 "cut_short.jsonl:2: not a JSON line"
expect not_an_object.jsonl 2 "not_an_object.jsonl:2: a trace line is an object"
expect landed_without_frame.jsonl 2 "landed_without_frame.jsonl:2: a landed event without a frame"
expect shot_without_shown.jsonl 2 "shot_without_shown.jsonl:1: the shot event has no \"shown\""
expect missing.jsonl 2 "cannot read the trace"
exit $status
