#!/usr/bin/env bash
# Speaks every visitor voice line with espeak-ng, shapes it with sox and writes Ogg Vorbis clips
# (mono, 22050 Hz) to assets/voices/<male|female>/<voiceN>/<kind>_<n>.ogg, plus the table
# assets/voices/voices.json that the game loads the voices from.
# Needs: espeak-ng, sox, libsox-fmt-all. Same inputs give the same files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/voices"
rate=22050
quality=3

for tool in espeak-ng sox soxi; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# gender voice | espeak voice | pitch | words per minute | intonation range | sox pitch shift
# (cents) | reverb | description
voices=(
    "male voice1|en-us+m3|46|165|high|0|18|chipper regular, friendly and upbeat"
    "male voice2|en-gb+m7|30|148|medium|-150|24|grumpy old gentleman, slow and gravelly"
    "male voice3|en-us+m1|64|188|x-high|60|14|excitable young guy, fast and bright"
    "female voice1|en-gb-x-rp+f2|60|156|high|0|26|posh lady, clipped and dramatic"
    "female voice2|en-us+f5|74|182|x-high|80|16|bubbly party guest, quick and squeaky"
    "female voice3|en-us-nyc+aunty|48|170|medium|-60|20|sharp auntie, no-nonsense"
)

# The seven line kinds in record order: field name | file prefix | pitch offset | speed factor
# (per cent) | peak level (dBFS; outbursts louder than small talk).
kinds=(
    "approvalDialogs|approval|4|104|-3"
    "rejectionDialogs|rejection|-4|94|-3"
    "entryDialogs|entry|0|100|-3"
    "gettingWetDialogs|wet|10|110|-2"
    "gettingHitDialogs|hit|14|114|-1.5"
    "gettingAngryDialogs|angry|2|112|-1.5"
    "stripClothesDialogs|strip|8|108|-2"
)

# gender voice | kind | text
lines() {
    cat <<'EOF'
male voice1|entry|Evening! Is this the way in?
male voice1|entry|Hi there! Lovely night for it, huh?
male voice1|entry|Hello! I'm on the list. Probably.
male voice1|approval|Thank you kindly!
male voice1|approval|Yes! Tonight's my lucky night!
male voice1|approval|Great! Wish me luck!
male voice1|rejection|Aw, come on! Really?
male voice1|rejection|Fine. I'll just go home then.
male voice1|rejection|But I wore my best socks!
male voice1|wet|Hey! I'm soaked!
male voice1|wet|Is it raining in here?
male voice1|wet|My hair! You ruined my hair!
male voice1|hit|Ow! What was that for?
male voice1|hit|Ouch! That really hurt!
male voice1|hit|Hey! Watch it, buddy!
male voice1|angry|That's it! You asked for it!
male voice1|angry|Now I'm really mad!
male voice1|angry|Okay, no more mister nice guy!
male voice1|strip|Hey! Give that back!
male voice1|strip|Whoa! That's mine!
male voice1|strip|Excuse me! I need that!
male voice2|entry|Right. Let me in, I haven't got all night.
male voice2|entry|Good evening, young man. Is the buffet still open?
male voice2|entry|Back in my day, we just walked in.
male voice2|approval|About time, too.
male voice2|approval|Splendid. Most kind.
male voice2|approval|Hmm. Very well then.
male voice2|rejection|Outrageous! I shall write a letter!
male voice2|rejection|Do you know who I am?
male voice2|rejection|Nonsense! I've been coming here for forty years!
male voice2|wet|Good heavens! I'm drenched!
male voice2|wet|This was a brand new jacket!
male voice2|wet|Is this some sort of joke?
male voice2|hit|Oof! My back!
male voice2|hit|Argh! Have you no respect for your elders?
male voice2|hit|Ow! My poor old knees!
male voice2|angry|Right! Put them up!
male voice2|angry|I may be old, but I can still box!
male voice2|angry|You've done it now, sonny!
male voice2|strip|How dare you! That's vintage!
male voice2|strip|Unhand my clothes, you scoundrel!
male voice2|strip|Young man! That is most improper!
male voice3|entry|Yo! Is this where the party's at?
male voice3|entry|Whoa, this place is fancy!
male voice3|entry|Hey hey! Room for one more?
male voice3|approval|Let's go! Jackpot, here I come!
male voice3|approval|Awesome! You're the best!
male voice3|approval|Yes! High five!
male voice3|rejection|No way! Not cool, man!
male voice3|rejection|Seriously? Bummer.
male voice3|rejection|Ugh, my friends are gonna laugh at me.
male voice3|wet|Dude! I'm all wet!
male voice3|wet|Not the sneakers! Not the sneakers!
male voice3|wet|Ha ha, very funny. Not!
male voice3|hit|Ow! Dude!
male voice3|hit|Ouch! Not the face!
male voice3|hit|Yikes! That stings!
male voice3|angry|Okay, now you've made me angry!
male voice3|angry|Bring it on!
male voice3|angry|You want some? Come and get it!
male voice3|strip|Hey! That's my favourite!
male voice3|strip|Dude! Give it back!
male voice3|strip|Whoa, whoa! Hands off!
female voice1|entry|Good evening. I do hope there's a dress code.
female voice1|entry|Darling, is this the way in?
female voice1|entry|Hello! I'm here for the high stakes table.
female voice1|approval|Thank you, darling.
female voice1|approval|Marvellous!
female voice1|approval|How delightful. Ta-ta!
female voice1|rejection|I beg your pardon?
female voice1|rejection|Well! I never!
female voice1|rejection|You'll be hearing from my lawyer.
female voice1|wet|My gown! It's ruined!
female voice1|wet|Oh! How utterly damp!
female voice1|wet|This is silk, you brute!
female voice1|hit|Ow! How rude!
female voice1|hit|Ouch! Mind your manners!
female voice1|hit|Ah! That was uncalled for!
female voice1|angry|That does it! On guard!
female voice1|angry|I am absolutely fuming!
female voice1|angry|Right! Handbag time!
female voice1|strip|Give that back this instant!
female voice1|strip|That is designer, darling!
female voice1|strip|How scandalous!
female voice2|entry|Hiya! Is this the casino?
female voice2|entry|Oh my gosh, the lights are so pretty!
female voice2|entry|Hey! My friends are already inside!
female voice2|approval|Yay! Thank you!
female voice2|approval|Woo! Let's dance!
female voice2|approval|You're a sweetheart!
female voice2|rejection|Oh no! Why not?
female voice2|rejection|Aww, that's so unfair!
female voice2|rejection|But I'm super fun!
female voice2|wet|Eek! It's cold!
female voice2|wet|My makeup! No no no!
female voice2|wet|Ugh! I'm dripping!
female voice2|hit|Ow! Meanie!
female voice2|hit|Ouchie! That hurt!
female voice2|hit|Hey! Not nice!
female voice2|angry|Okay, now I'm mad!
female voice2|angry|You're gonna regret that!
female voice2|angry|Ooh! Come here, you!
female voice2|strip|Hey! That's my cute top!
female voice2|strip|Eek! Give it back!
female voice2|strip|That goes with my shoes!
female voice3|entry|Evening. Let's make this quick, sweetie.
female voice3|entry|Is this the line? I've been standing here forever.
female voice3|entry|Hello, dear. Bingo night, right?
female voice3|approval|That's more like it.
female voice3|approval|Thank you, dear. Now step aside.
female voice3|approval|Finally! Mama needs a jackpot!
female voice3|rejection|Excuse me? Say that again!
female voice3|rejection|Unbelievable! I want to see your manager!
female voice3|rejection|Your mother would be ashamed!
female voice3|wet|Oh, honey, no! Not my hair!
female voice3|wet|You did not just do that!
female voice3|wet|I'm soaking wet, you clown!
female voice3|hit|Ow! You little rascal!
female voice3|hit|Ouch! Mind yourself!
female voice3|hit|Hey! Hands to yourself!
female voice3|angry|Oh, it is on now!
female voice3|angry|That's it! I'm taking off my earrings!
female voice3|angry|You're in big trouble, mister!
female voice3|strip|Put that back, right now!
female voice3|strip|That was a gift from my sister!
female voice3|strip|Don't you touch my things!
EOF
}

field() { # field INDEX RECORD
    local IFS='|'
    local -a parts
    read -r -a parts <<<"$2"
    printf '%s' "${parts[$1]}"
}

kind_record() {
    local k
    for k in "${kinds[@]}"; do
        [[ "$(field 1 "$k")" == "$1" ]] && { printf '%s' "$k"; return; }
    done
    echo "unknown line kind: $1" >&2
    exit 1
}

json_string() {
    local s="${1//\\/\\\\}"
    printf '"%s"' "${s//\"/\\\"}"
}

# Words espeak-ng reads wrongly, as its phonemes ("Ow" would sound like "oh").
say_as() {
    local s="$1"
    s="${s//Ow!/[[\'aU]]!}"
    printf '%s' "$s"
}

xml_text() {
    local s="${1//&/&amp;}"
    s="${s//</&lt;}"
    printf '%s' "${s//>/&gt;}"
}

# speak VOICE_RECORD KIND_RECORD TEXT OUT.ogg
speak() {
    local voice="$1" kind="$2" text="$3" target="$4"
    local espeak pitch wpm range shift reverb
    espeak="$(field 1 "$voice")"
    pitch=$(($(field 2 "$voice") + $(field 2 "$kind")))
    wpm=$(($(field 3 "$voice") * $(field 3 "$kind") / 100))
    range="$(field 4 "$voice")"
    shift="$(field 5 "$voice")"
    reverb="$(field 6 "$voice")"
    local peak
    peak="$(field 4 "$kind")"

    local raw="$work/raw.wav" shaped="$work/shaped.wav"
    espeak-ng -v "$espeak" -p "$pitch" -s "$wpm" -m -w "$raw" \
        "<speak><prosody range=\"$range\">$(say_as "$(xml_text "$text")")</prosody></speak>"

    local -a colour=(gain -8 highpass 90 lowpass 7800 equalizer 200 1q -2 equalizer 2800 1.2q 3)
    [[ "$shift" != 0 ]] && colour+=(pitch "$shift")
    # Trim the synthesiser's silence, even out the level, then a small room so the voice sits
    # in the scene; the reverb tail is trimmed where it falls below hearing.
    sox -R "$raw" -r "$rate" -c 1 "$shaped" \
        "${colour[@]}" \
        silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse \
        compand 0.005,0.12 6:-70,-70,-40,-28,-20,-12,0,-5 -4 -90 0.01 \
        pad 0.02 0.4 reverb "$reverb" 60 30 100 6 -2 \
        reverse silence 1 0.005 -58d reverse
    sox -R "$shaped" -C "$quality" "$target" fade q 0.01 -0 0.06 norm "$peak"
}

mkdir -p "$out"
find "$out" -name '*.ogg' -delete

declare -A count
json="$work/voices.json"
{
    printf '{\n'
    printf '  "format": "ogg vorbis, mono, %d Hz",\n' "$rate"
    printf '  "pathsRelativeTo": "assets",\n'
    for gender in male female; do
        if [[ "$gender" == male ]]; then set_name=maleAudio; else set_name=feMaleAudio; fi
        printf '  "%s": [\n    {\n      "VoiceTypes": [\n' "$set_name"
        first_voice=1
        for voice in "${voices[@]}"; do
            id="$(field 0 "$voice")"
            [[ "${id% *}" == "$gender" ]] || continue
            vname="${id#* }"
            dir="$out/$gender/$vname"
            mkdir -p "$dir"
            ((first_voice)) || printf ',\n'
            first_voice=0
            printf '        {\n'
            printf '          "id": "%s/%s",\n' "$gender" "$vname"
            printf '          "description": %s,\n' "$(json_string "$(field 7 "$voice")")"
            printf '          "espeakVoice": "%s",\n' "$(field 1 "$voice")"
            first_kind=1
            for kind in "${kinds[@]}"; do
                kname="$(field 1 "$kind")"
                ((first_kind)) || printf ',\n'
                first_kind=0
                printf '          "%s": [\n' "$(field 0 "$kind")"
                n=0
                while IFS='|' read -r lid lkind ltext; do
                    [[ "$lid" == "$id" && "$lkind" == "$kname" ]] || continue
                    n=$((n + 1))
                    file="$dir/${kname}_$n.ogg"
                    speak "$voice" "$kind" "$ltext" "$file"
                    length="$(soxi -D "$file")"
                    ((n == 1)) || printf ',\n'
                    printf '            { "path": "voices/%s/%s/%s_%d", "text": %s, "length": %.3f }' \
                        "$gender" "$vname" "$kname" "$n" "$(json_string "$ltext")" "$length"
                done < <(lines)
                ((n >= 1)) || { echo "no lines for $id $kname" >&2; exit 1; }
                count["$id"]=$((${count["$id"]:-0} + n))
                printf '\n          ]'
            done
            printf '\n        }'
        done
        if [[ "$gender" == male ]]; then printf '\n      ]\n    }\n  ],\n'; else printf '\n      ]\n    }\n  ]\n'; fi
    done
    printf '}\n'
} >"$json"
mv "$json" "$out/voices.json"

for id in "${!count[@]}"; do echo "$id: ${count[$id]} clips"; done | sort
