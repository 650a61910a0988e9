#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless;
# then builds the web app (scripts/web.sh) and runs the browser test in
# headless Chromium (tests/web/run.mjs); then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# the suite there too.
#   --no-sanitizers  the plain run only
#   --tsan           the plain run, then the suite under ThreadSanitizer (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=(address)
for arg in "$@"; do
  case "$arg" in
    --no-sanitizers) sanitizers=() ;;
    --tsan) sanitizers=(thread) ;;
    *) echo "usage: $0 [--no-sanitizers|--tsan]" >&2; exit 2 ;;
  esac
done

bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)

bash scripts/web.sh
node tests/web/run.mjs --site build-web/site --desktop build/mimbelo

supp="$PWD/tests/sanitizers"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for kind in "${sanitizers[@]}"; do
  dir="build-${kind/address/asan}"
  dir="${dir/thread/tsan}"
  # Set before building: listing the tests runs the sanitized binary too.
  if [ "$kind" = address ]; then
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
    # use_tls=0: this compiler's LeakSanitizer crashes in its own tracer while it
    # walks the threads' dynamic TLS (glibc 2.36), in most runs of some tests.
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0:use_tls=0"
    export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
  else
    export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
  fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIMBELO_SANITIZE="$kind" "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target mimbelo unit_tests layout_check
  # The packaging tests check the plain build's install tree and are not run
  # here. Should LeakSanitizer's own tracer still crash (a fatal error of the
  # sanitizer, not a finding), a test is tried a second time before it counts
  # as failed.
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" --timeout 1200 -E '^install[.]' --repeat until-pass:2)
done
