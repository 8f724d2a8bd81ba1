#!/usr/bin/env bash
# shellcheck disable=SC2046 # the effect words that `decay` prints are meant to split
# Composes the game's music, an evening-lounge swing groove in F (100 bpm, 16 bars, 38.4 s),
# with sox: brushed drums and ride cymbal, walking plucked bass, electric-piano chords and a
# vibraphone tune. Writes assets/music/lounge_loop.ogg (stereo, 44100 Hz); the reverb and the
# notes still ringing at the end are folded onto the start, so the loop repeats without a seam.
# Run by make_sounds.sh; needs sox, libsox-fmt-all and awk.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tools/lib/synth.sh"
target="$root/assets/music/lounge_loop.ogg"
mkdir -p "$(dirname "$target")"

beat=0.6
bar=2.4
bars=16

hz() { calc "440 * 2 ^ (($1 - 69) / 12)"; }
at() { calc "($1) * $beat"; } # beats → seconds

# ---- instruments ---------------------------------------------------------------------------

syn ride_tone 0.7 sine 3150 sine 4270 sine 5830 sine 7210 remix 1v0.3,2v0.3,3v0.25,4v0.15 $(decay 0.7 45)
noise ride_wash 0.9 whitenoise 51 highpass 5000 lowpass 12000 $(decay 0.9 40)
mix ride 0.12 ride_tone 0.6 ride_wash
noise chick 0.05 whitenoise 52 bandpass 9000 1q $(decay 0.05 30)
syn kick 0.3 sine 95:45 $(decay 0.3 40) lowpass 300
noise brush 0.3 pinknoise 53 bandpass 3500 0.8q fade h 0.06 -0 0.2
syn rim_tone 0.03 sine 1700 $(decay 0.03 40)
noise rim_snap 0.03 whitenoise 54 bandpass 2000 1q $(decay 0.03 30)
mix rim 0.6 rim_tone 0.5 rim_snap
noise snare 0.16 whitenoise 55 bandpass 2500 0.7q $(decay 0.16 36)

bass_note() { # bass_note MIDI
    local f
    f="$(hz "$1")"
    [[ -f "$work/bass_$1.wav" ]] && return
    syn "bass_$1" 0.66 pluck "$f" sine "$f" remix 1v0.6,2v0.5 lowpass 900 $(decay 0.66 14) fade h 0.004 -0 0.08
}

ep_chord() { # ep_chord NAME LEN DECAY_DB MIDI...: electric-piano chord
    local name="$1" len="$2" db="$3"
    shift 3
    local -a tones=() weights=()
    local m i=1
    for m in "$@"; do
        tones+=(sine "$(hz "$m")" sine "$(calc "$(hz "$m") * 2")")
        weights+=("${i}v0.22" "$((i + 1))v0.05")
        i=$((i + 2))
    done
    local joined
    joined="$(IFS=,; echo "${weights[*]}")"
    syn "$name" "$len" "${tones[@]}" remix "$joined" lowpass 3000 tremolo 4.5 25 $(decay "$len" "$db") \
        fade h 0.006 -0 0.05
}

vibe_note() { # vibe_note MIDI BEATS
    local name="vibe_$1_$2" f len
    [[ -f "$work/$name.wav" ]] && { echo "$name"; return; }
    f="$(hz "$1")"
    len="$(calc "$2 * $beat + 0.7")"
    syn "$name" "$len" sine "$f" sine "$(calc "$f * 4")" remix 1v0.8,2v0.12 tremolo 5.5 35 $(decay "$len" 26) \
        fade h 0.003 -0 0.15
    echo "$name"
}

chords=(
    "57 60 64 67" "53 57 60 64" "58 62 65 69" "58 62 64 69"
    "57 60 64 67" "53 57 60 64" "58 62 65 69" "58 62 64 69"
    "62 65 69 72" "61 65 68 72" "60 64 67 71" "60 64 66 71"
    "58 62 65 69" "58 62 64 69" "57 60 64 67" "58 62 64 69"
)
basslines=(
    "41 45 48 49" "50 48 45 44" "43 45 46 47" "48 46 43 40"
    "41 43 45 48" "50 48 45 44" "43 50 46 47" "48 52 50 47"
    "46 50 53 50" "46 48 49 46" "45 48 52 51" "50 48 45 44"
    "43 46 50 47" "48 52 43 40" "41 45 50 49" "48 46 43 40"
)
# bar beat midi beats: the tune, resting in the first half and singing in the second.
tune() {
    cat <<'EOF'
1 0 69 2
4 2.667 67 0.333
4 3 69 0.333
4 3.333 70 0.333
4 3.667 71 0.333
5 0 72 1
5 1 69 0.667
5 1.667 72 0.333
5 2 76 2
6 0 74 1
6 1 72 0.667
6 1.667 69 0.333
6 2 77 1.667
6 3.667 76 0.333
7 0 74 1.667
7 1.667 70 0.333
7 2 74 0.667
7 2.667 77 1.333
8 0 76 2
8 2 74 0.667
8 2.667 72 0.333
8 3 67 1
9 0 69 1
9 1 74 1
9 2 77 1
9 3 81 1
10 0 80 2
10 2 77 0.667
10 2.667 73 1.333
11 0 72 1
11 1 76 1
11 2 79 2
12 0 78 2
12 2 76 0.667
12 2.667 72 1.333
13 0 70 1
13 1 74 1
13 2 77 1
13 3 81 1
14 0 79 1.667
14 1.667 76 1.333
14 3 72 1
15 0 69 1
15 1 72 0.667
15 1.667 76 2.333
16 2 67 0.667
16 2.667 69 0.333
16 3 70 1
EOF
}

# ---- one bar at a time ---------------------------------------------------------------------

# Three drum bars: plain, plain with a rim click on four, and the turnaround fill.
ride_pattern=(0.5 "ride@0" 0.45 "ride@$(at 1)" 0.25 "ride@$(at 1.667)" 0.5 "ride@$(at 2)"
    0.45 "ride@$(at 3)" 0.25 "ride@$(at 3.667)")
pedal=(0.4 "chick@$(at 1)" 0.4 "chick@$(at 3)" 0.6 "kick@0" 0.45 "kick@$(at 2)"
    0.3 "brush@$(at 1)" 0.3 "brush@$(at 3)")
mix drums_plain "${ride_pattern[@]}" "${pedal[@]}"
mix drums_rim "${ride_pattern[@]}" "${pedal[@]}" 0.35 "rim@$(at 3)"
mix drums_fill "${ride_pattern[@]}" "${pedal[@]}" 0.35 "snare@$(at 3)" 0.3 "snare@$(at 3.333)" \
    0.45 "snare@$(at 3.667)" 0.5 "kick@$(at 3.667)"

for ((b = 1; b <= bars; b++)); do
    # shellcheck disable=SC2206
    notes=(${basslines[b - 1]})
    events=()
    for ((i = 0; i < 4; i++)); do
        bass_note "${notes[i]}"
        events+=(0.8 "bass_${notes[i]}@$(at "$i")")
    done
    mix "bass_bar_$b" "${events[@]}"

    # shellcheck disable=SC2086
    ep_chord "chord_long_$b" 1.6 20 ${chords[b - 1]}
    # shellcheck disable=SC2086
    ep_chord "chord_stab_$b" 0.6 24 ${chords[b - 1]}
    events=(0.5 "chord_long_$b@0" 0.4 "chord_stab_$b@$(at 1.667)")
    ((b > 8)) && events+=(0.3 "chord_stab_$b@$(at 3.667)")
    mix "keys_bar_$b" "${events[@]}"
done

vibes=()
while read -r b pos m len; do
    name="$(vibe_note "$m" "$len")"
    vibes+=(0.45 "$name@$(calc "($b - 1) * $bar + $pos * $beat")")
done < <(tune)

# ---- the song ------------------------------------------------------------------------------

stem() { # stem NAME PREFIX: the sixteen bars of one instrument in sequence
    local name="$1" prefix="$2" b
    local -a parts=()
    for ((b = 1; b <= bars; b++)); do parts+=(1 "${prefix}_$b@$(calc "($b - 1) * $bar")"); done
    mix "$name" "${parts[@]}"
}
for ((b = 1; b <= bars; b++)); do
    if ((b % 8 == 0)); then kind=fill; elif ((b % 2 == 0)); then kind=rim; else kind=plain; fi
    cp "$work/drums_$kind.wav" "$work/drum_bar_$b.wav"
done
stem drums drum_bar
stem bass bass_bar
stem keys keys_bar
mix vibes "${vibes[@]}"

pan() { sox -R "$work/$1.wav" -c 2 "$work/$1_st.wav" remix "1v$2" "1v$3"; }
pan drums 0.55 0.8
pan bass 0.8 0.8
pan keys 0.85 0.55
pan vibes 0.5 0.8
sox -R -m -v 0.8 "$work/drums_st.wav" -v 0.7 "$work/bass_st.wav" -v 1.6 "$work/keys_st.wav" \
    -v 0.9 "$work/vibes_st.wav" "$work/dry.wav"
sox -R "$work/dry.wav" "$work/wet.wav" pad 0 2 reverb 30 50 70 100 12 -3

length="$(calc "$bars * $bar")"
n="$(calc "int($length * $rate + 0.5)")"
sox -R "$work/wet.wav" "$work/head.wav" trim 0 "${n}s"
sox -R "$work/wet.wav" "$work/tail.wav" trim "${n}s"
sox -R -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/song.wav"
# A gentle compressor for a fuller sound, run over the loop twice and kept from the second pass
# so that its state at the end matches the start.
sox -R "$work/song.wav" "$work/song.wav" "$work/twice.wav" compand 0.003,0.2 6:-60,-60,-30,-24,-12,-11,0,-6 0 -20 0.003
sox -R "$work/twice.wav" "$work/steady.wav" trim "${n}s" "${n}s"
sox -R "$work/steady.wav" -C "$quality" "$target" norm -3
echo "$(soxi -D "$target") s, $(du -k "$target" | cut -f1) KiB: $target"
