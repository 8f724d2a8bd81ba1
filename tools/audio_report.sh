#!/usr/bin/env bash
# Prints length, peak and RMS level of every Ogg file under the given folders (default: all
# generated audio) and flags clips that are clipped, too quiet or silent, and loops (names with
# "loop") whose wrap-around is sharper than their busiest moments. Exit status 1 if any is flagged.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(($#)) || set -- "$root/assets/voices" "$root/assets/sounds" "$root/assets/music"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hf_peak() { # hf_peak FILE START: peak (dB) of 30 ms of a treble-only file, where clicks show
    sox "$1" -n trim "$2" 0.03 stats 2>&1 | awk '/Pk lev dB/ { print $4 }'
}

status=0
printf '%-46s %8s %8s %8s  %s\n' file seconds peak_dB rms_dB flags
while IFS= read -r file; do
    stats="$(sox "$file" -n remix - stats 2>&1)"
    peak="$(awk '/Pk lev dB/ { print $4 }' <<<"$stats")"
    rms="$(awk '/RMS lev dB/ { print $4 }' <<<"$stats")"
    length="$(soxi -D "$file")"
    flags=""
    sox "$file" -n stat 2>&1 | awk '/Maximum amplitude/ { max = $3 } /Minimum amplitude/ { min = $3 }
        END { exit !(max >= 0.9999 || min <= -0.9999) }' && flags+=" CLIPPED"
    awk -v p="$peak" 'BEGIN { exit !(p < -12) }' && flags+=" QUIET"
    awk -v r="$rms" 'BEGIN { exit !(r < -45) }' && flags+=" SILENT"
    if [[ "$(basename "$file")" == *loop* ]]; then
        sox "$file" "$file" "$work/twice.wav" remix - highpass 8000
        seam="$(hf_peak "$work/twice.wav" "$(awk -v l="$length" 'BEGIN { print l - 0.015 }')")"
        busiest="$(for i in 1 2 3 4 5 6 7 8 9; do
            hf_peak "$work/twice.wav" "$(awk -v l="$length" -v i="$i" 'BEGIN { print l * i / 10 }')"
        done | sort -g | tail -1)"
        awk -v s="$seam" -v b="$busiest" 'BEGIN { exit !(s > b + 3) }' && flags+=" SEAM"
        flags+=" (seam ${seam} dB, busiest ${busiest} dB)"
    fi
    [[ "$flags" == *[A-Z][A-Z]* ]] && status=1
    printf '%-46s %8.3f %8s %8s %s\n' "${file#"$root"/assets/}" "$length" "$peak" "$rms" "$flags"
done < <(find "$@" -name '*.ogg' | sort)
total="$(find "$@" -name '*.ogg' -print0 | du -ck --files0-from=- | tail -1 | cut -f1)"
echo "total: ${total} KiB"
exit "$status"
