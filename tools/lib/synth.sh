# shellcheck shell=bash disable=SC2046,SC2154
# Shared helpers of the sound scripts (sourced, not run; the sourcing script sets `root` and `out`). Every clip is built as a WAV file in a
# private work folder and named by a short word; `emit` encodes one into the output folder and
# records it in the JSON table.

rate=44100
quality=4
work="$(mktemp -d)"
if [[ -n "${KEEP_WORK:-}" ]]; then
    echo "work folder: $work" >&2
else
    trap 'rm -rf "$work"' EXIT
fi

for tool in sox soxi espeak-ng awk; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

calc() { awk "BEGIN { v = $*; if (v == int(v)) printf \"%d\", v; else printf \"%.6f\", v }"; }

# Effect words that turn an amplitude into an exponential fall of DB decibels over LEN seconds,
# closed by a short fade so that the sound never stops on a step.
decay() {
    echo "synth $1 exp amod $(calc "1 / $1") 0 0 0 $(calc "$2 / 2")" \
        "fade h 0 $1 $(calc "$1 < 0.04 ? $1 / 4 : 0.01 + $1 * 0.1")"
}

is_wave() {
    case "$1" in
    sine | square | triangle | sawtooth | trapezium | exp | whitenoise | noise | tpdfnoise | \
        pinknoise | brownnoise | pluck | create | mix | amod | fmod) return 0 ;;
    esac
    return 1
}

# syn NAME LEN SYNTH-AND-EFFECT-WORDS...: one channel per tone of the first synth stage (mix
# them with remix).
syn() {
    local name="$1" len="$2"
    shift 2
    local channels=0 word
    local -a tones=()
    while (($#)); do
        word="$1"
        if is_wave "$word"; then
            [[ "$word" =~ ^(create|mix|amod|fmod)$ ]] || channels=$((channels + 1))
        elif [[ "$word" =~ ^[a-z]+$ ]]; then
            break
        fi
        tones+=("$word")
        shift
    done
    ((channels > 0)) || channels=1
    # Headroom first: filters and mixes after a full-scale tone would clip.
    sox -R -r "$rate" -c "$channels" -n "$work/$name.wav" synth "$len" "${tones[@]}" gain -8 "$@"
}

# noise NAME LEN COLOUR SEED EFFECTS...: sox repeats its noise on every run, so each seed takes
# the noise from a different point of the stream.
noise() {
    local name="$1" len="$2" colour="$3" seed="$4"
    shift 4
    local skip
    skip="$(calc "$seed * 0.173")"
    sox -R -r "$rate" -c 1 -n "$work/$name.wav" synth "$(calc "$len + $skip")" "$colour" trim "$skip" gain -8 "$@"
}

# bell NAME LEN DECAY_DB FREQ: a vibraphone-like tone.
bell() {
    syn "$1" "$2" sine "$4" sine "$(calc "$4 * 2")" sine "$(calc "$4 * 4")" \
        remix 1v0.7,2v0.15,3v0.15 $(decay "$2" "$3") fade h 0.002 -0 0.05
}

# mix OUT VOLUME NAME[@SECONDS] ...: mixes clips, each optionally delayed.
mix() {
    local target="$1"
    shift
    local -a inputs=()
    while (($#)); do
        local volume="$1" clip="$2"
        shift 2
        if [[ "$clip" == *@* ]]; then
            inputs+=(-v "$volume" "|sox -R $work/${clip%@*}.wav -p pad ${clip#*@}")
        else
            inputs+=(-v "$volume" "$work/$clip.wav")
        fi
    done
    if ((${#inputs[@]} == 3)); then
        sox -R "${inputs[@]}" "$work/$target.wav"
    else
        sox -R -m "${inputs[@]}" "$work/$target.wav"
    fi
}

# loop IN OUT LEN XFADE [FADE_TYPE]: the first LEN seconds of IN, with the XFADE seconds after
# them faded onto the start, so that the end runs into the beginning. Equal-power fades (q) suit
# noise; linear ones (t) suit material that repeats exactly.
loop() {
    local in="$1" target="$2" len="$3" xfade="$4" type="${5:-q}"
    local n x
    n="$(calc "int($len * $rate + 0.5)")"
    x="$(calc "int($xfade * $rate + 0.5)")"
    local have
    have="$(soxi -s "$work/$in.wav")"
    ((have >= n + x)) || { echo "loop $in: $have samples, need $((n + x))" >&2; exit 1; }
    sox -R "$work/$in.wav" "$work/${target}_head.wav" trim 0 "${n}s" fade "$type" "${x}s"
    sox -R "$work/$in.wav" "$work/${target}_tail.wav" trim "${n}s" "${x}s" fade "$type" 0 -0 "${x}s"
    sox -R -m -v 1 "$work/${target}_head.wav" -v 1 "$work/${target}_tail.wav" "$work/$target.wav"
}

# scatter SEED SECONDS COUNT: COUNT sorted pseudo-random times within SECONDS.
scatter() {
    awk -v seed="$1" -v span="$2" -v count="$3" \
        'BEGIN { srand(seed); for (i = 0; i < count; i++) printf "%.3f\n", rand() * span }' | sort -n
}

table_file=""
table_entries=""
table_begin() {
    table_file="$1"
    table_entries="$work/entries.json"
    : >"$table_entries"
}

json_string() {
    local s="${1//\\/\\\\}"
    printf '"%s"' "${s//\"/\\\"}"
}

table_add() { # table_add NAME PATH LENGTH LOOP PLAYED_BY
    [[ -s "$table_entries" ]] && printf ',\n' >>"$table_entries"
    printf '    "%s": { "path": "%s", "length": %.3f, "loop": %s, "playedBy": %s }' \
        "$1" "$2" "$3" "$4" "$(json_string "$5")" >>"$table_entries" 
}

# emit NAME PEAK_DB LOOP PLAYED_BY: encodes the clip to Ogg Vorbis, peak-normalised. One-shots
# get a few milliseconds of fade at the end so they never stop on a click; loops stay untouched.
emit() {
    local name="$1" peak="$2" looping="$3" played_by="$4"
    local -a shape=()
    [[ "$looping" == true ]] || shape=(fade h 0 -0 0.004)
    sox -R "$work/$name.wav" -r "$rate" -c 1 -C "$quality" "$out/$name.ogg" "${shape[@]}" norm "$peak"
    table_add "$name" "${out#"$root"/assets/}/$name" "$(soxi -D "$out/$name.ogg")" "$looping" "$played_by"
}

table_end() {
    {
        printf '{\n'
        printf '  "format": "ogg vorbis, mono, %d Hz, except the stereo music",\n' "$rate"
        printf '  "pathsRelativeTo": "assets",\n'
        printf '  "sounds": {\n'
        cat "$table_entries"
        printf '\n  }\n}\n'
    } >"$table_file"
}

report_sizes() {
    local files total
    files="$(find "$1" -name '*.ogg' | wc -l)"
    total="$(du -ck "$1"/*.ogg | tail -1 | cut -f1)"
    echo "$files clips, ${total} KiB in $1"
}
