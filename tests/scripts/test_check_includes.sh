#!/usr/bin/env bash
# scripts/check-includes passes the source tree and finds each kind of fault in a small
# planted one: an include from a folder above, a folder outside the layers, and a folder
# building two targets or none.
set -euo pipefail
check=$1/scripts/check-includes
"$check" "$1" >/dev/null

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine "$tree"/render "$tree"/ui "$tree"/extra
echo 'add_library(orbelle_engine STATIC state.cpp)' >"$tree"/engine/CMakeLists.txt
printf '#include "engine/module1.h"\n#include "render/view.h"\n' >"$tree"/engine/state.cpp
printf 'add_library(orbelle_render STATIC frame.cpp)\nadd_executable(extra extra.cpp)\n' >"$tree"/render/CMakeLists.txt
printf '#include "groups/symops.h"\n#include <QPainter>\n#include "frame.h"\n' >"$tree"/render/frame.cpp
echo '#include "ui/window1.h"' >"$tree"/ui/window1.cpp
echo 'int extra;' >"$tree"/extra/extra.cpp

if out=$("$check" "$tree" 2>&1); then
  echo "a tree with faults passed: $out"
  exit 1
fi
expect() {
  if [[ $out != *"$1"* ]]; then
    echo "missing: $1"
    echo "$out"
    exit 1
  fi
}
expect 'engine/state.cpp:2 includes "render/view.h": engine/ does not depend on render/'
expect 'extra/ holds code but has no place in the layers'
expect 'render/ should build exactly one library or program; its CMakeLists.txt builds 2'
expect 'ui/ should build exactly one library or program; its CMakeLists.txt builds 0'
expect '4 fault(s)'
# Downward and same-folder includes are no fault.
if [[ $out == *frame.cpp* || $out == *window1.cpp* ]]; then
  echo "a downward include was reported: $out"
  exit 1
fi
echo "check-includes: passes the tree, finds every planted fault"
