# Shared by the client's benchmarks (render_fps.sh, first_frame.sh): sourced, not run.
# The client as a machine without a graphics card runs it: a virtual display with room for the 1280x720
# window and the 720x1280 it turns to in a portrait mode, Mesa's software rasterizer with two threads, the
# whole process tree (client and X server) pinned to the given cores.

# require_client NAME BINARY: the binary and the tools are there, else a line saying what is missing.
require_client() {
  [ -x "$2" ] || { echo "$1: no client binary at $2 (build it, or pass --binary)" >&2; exit 2; }
  for tool in xvfb-run taskset; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (packages xvfb, util-linux)" >&2; exit 2; }
  done
}

# run_client CORES COMMAND...: runs COMMAND (the client, or a wrapper that execs it) that way.
run_client() {
  local cores=$1
  shift
  taskset -c "$cores" env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
}

# median VALUE...: the middle one, or the mean of the middle two.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
