# link_trace.sh FILE COMMAND...: runs the link COMMAND with its linker tracing every file it
# takes in, each archive's members by name, into FILE (Emscripten's linker writes no map).
out=$1
shift
exec "$@" -Wl,--trace > "$out"
