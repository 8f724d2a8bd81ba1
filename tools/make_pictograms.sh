#!/usr/bin/env bash
# Draws the admission-rule pictograms (assets/rules/, 256×256) and the button icons
# (assets/icons/, 128×128) with ImageMagick: white shapes on a transparent background, so the
# game can tint them, plus the tables rules.json and icons.json. Each rule comes plain, as
# "allowed" (tick badge) and as "forbidden" (prohibition ring and slash), with its word baked in
# below the symbol, so nothing depends on the tint alone.
# Needs: imagemagick, fonts-dejavu-core. Same inputs give the same files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tools/lib/shapes.sh"
source "$root/tools/lib/icons.sh"
source "$root/tools/lib/prop_icons.sh"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v convert >/dev/null || { echo "missing tool: convert (imagemagick)" >&2; exit 1; }
[[ -f "$font" ]] || { echo "missing font: $font (fonts-dejavu-core)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

canvas() { # canvas OUT DRAW...: a 512×512 mask
    local target="$1"
    shift
    convert -size 512x512 xc:black "$@" -alpha off -colorspace gray "$target"
}

# white_png MASK SIZE OUT: white picture whose opacity is the mask, shrunk to SIZE; written
# without time stamps, so that a run changes no file whose picture did not change.
white_png() {
    convert -size "$2x$2" xc:white \( "$1" -filter Triangle -resize "$2x$2" \) -alpha off \
        -compose CopyOpacity -composite -strip -define png:exclude-chunks=date,time "PNG32:$3"
}

json_string() {
    local s="${1//\\/\\\\}"
    printf '"%s"' "${s//\"/\\\"}"
}

# ---- rules ----------------------------------------------------------------------------------

rules_out="$root/assets/rules"
mkdir -p "$rules_out"
find "$rules_out" -name '*.png' -delete

# id | shape | caption | allowed caption | forbidden caption | what a visitor shows
rules=(
    "hats|hat|HATS|HATS OK|NO HATS|a hat (the Hat outfit slot)"
    "weapons|weapons|WEAPONS|WEAPONS OK|NO WEAPONS|a hidden weapon in a hand (seen on the X-ray tablet)"
    "drunk|drunk|DRUNK|DRUNK OK|NO DRUNKS|intoxication (the breath analyzer's needle)"
    "fever|fever|FEVER|FEVER OK|NO FEVER|a body temperature of 38 °C or more (the temperature gun)"
    "shoes|shoes|SHOES|SHOES OK|NO SHOES|shoes (the Feet outfit slot)"
    "gloves|gloves|GLOVES|GLOVES OK|NO GLOVES|gloves (the Gloves outfit slot)"
    "beards|beards|BEARDS|BEARDS OK|NO BEARDS|facial hair (the LowerFace outfit slot)"
    "ties|ties|TIES|TIES OK|NO TIES|a tie and collar, the dress code (the Top outfit slot)"
)

caption_mask() { # caption_mask TEXT OUT: the word, as large as fits under the symbol
    convert -background black -fill white -font "$font" -pointsize 44 label:"$1" -trim +repage \
        -resize '240x40>' "$2"
}

# rule_tile SYMBOL_MASK CAPTION OUT: a 256 tile, symbol above, word below.
rule_tile() {
    caption_mask "$2" "$work/caption.png"
    convert -size 256x256 xc:black \
        \( "$1" -filter Triangle -resize 184x184 \) -geometry +36+6 -compose Lighten -composite \
        \( "$work/caption.png" \) -gravity south -geometry +0+8 -compose Lighten -composite \
        "$work/tile.png"
    white_png "$work/tile.png" 256 "$3"
}

{
    printf '{\n  "size": 256,\n  "pathsRelativeTo": "assets",\n'
    printf '  "badges": { "allowed": "rules/badge_allowed", "forbidden": "rules/badge_forbidden" },\n'
    printf '  "rules": [\n'
} >"$work/rules.json"
first=1
for rule in "${rules[@]}"; do
    IFS='|' read -r id shape caption allowed forbidden meaning <<<"$rule"
    "shape_$shape"
    canvas "$work/sym.png" "${draw[@]}"

    rule_tile "$work/sym.png" "$caption" "$rules_out/$id.png"

    mark_tick 404 404 92
    canvas "$work/sym_allowed.png" "${draw[@]}" "${mark[@]}"
    rule_tile "$work/sym_allowed.png" "$allowed" "$rules_out/${id}_allowed.png"

    mark_prohibited
    convert -size 512x512 xc:black \( "$work/sym.png" -resize 68% \) -gravity center \
        -compose Lighten -composite "$work/small.png"
    canvas "$work/sym_forbidden.png" -draw "image over 0,0 0,0 '$work/small.png'" \
        -fill none -stroke black -strokewidth 60 -draw "circle 256,256 256,23" "${mark[@]}"
    rule_tile "$work/sym_forbidden.png" "$forbidden" "$rules_out/${id}_forbidden.png"

    ((first)) || printf ',\n' >>"$work/rules.json"
    first=0
    printf '    { "id": "%s", "caption": %s, "allowedCaption": %s, "forbiddenCaption": %s,\n      "shows": %s,\n      "files": { "plain": "rules/%s", "allowed": "rules/%s_allowed", "forbidden": "rules/%s_forbidden" } }' \
        "$id" "$(json_string "$caption")" "$(json_string "$allowed")" "$(json_string "$forbidden")" \
        "$(json_string "$meaning")" "$id" "$id" "$id" >>"$work/rules.json"
done
printf '\n  ]\n}\n' >>"$work/rules.json"
mv "$work/rules.json" "$rules_out/rules.json"

mark_tick 256 256 200
canvas "$work/badge.png" "${mark[@]}"
white_png "$work/badge.png" 256 "$rules_out/badge_allowed.png"
mark_cross 256 256 200
canvas "$work/badge.png" "${mark[@]}"
white_png "$work/badge.png" 256 "$rules_out/badge_forbidden.png"

# ---- icons ----------------------------------------------------------------------------------

icons_out="$root/assets/icons"
mkdir -p "$icons_out"
find "$icons_out" -name '*.png' -delete

# name | what presses it
icons=(
    "use|the use button: uses the held tool or prop"
    "grab|the grab button: picks up the aimed-at item"
    "throw|the throw button: throws the held item"
    "punch|the punch button: punch stance and punches"
    "wear|the wear button: puts the held clothing item on a visitor"
    "sell|the sell button: sells the held clothing item to the shopkeeper"
    "press|the press button: presses the aimed-at shop button"
    "super_punch|the super punch button (rewarded)"
    "settings|opens the settings panel"
    "cash|money display and the free-cash (rewarded) button"
    "shop|the shop corner and shop offers"
    "close|closes a panel"
    "play|the main menu's play button"
    "sound_on|sound effects switched on (mute button, settings toggle)"
    "sound_off|sound effects switched off"
    "music_on|music switched on (settings toggle)"
    "music_off|music switched off"
    "vibration_on|vibration switched on (settings toggle)"
    "vibration_off|vibration switched off"
    "ad|marks a button that plays a rewarded advertisement"
    "vip|the VIP offer panel"
    "revive|the revive offer panel"
    "gift|the special offer pop-up"
    "reset|the settings panel's reset-progress button"
    "privacy|the settings panel's privacy-policy button"
    "prop_taser|the taser on a special-offer button"
    "prop_pistol|the pistol on a special-offer button"
    "prop_hammer|the hammer on a special-offer button"
    "prop_bat|the baseball bat on a special-offer button"
    "prop_glove|the boxing glove on a special-offer button"
    "prop_water_gun|the water gun on a special-offer button"
    "prop_flame_thrower|the flame thrower on a special-offer button"
    "prop_bomb|the bomb on a special-offer button"
    "prop_spray|the spray can on a special-offer button"
    "prop_jet_pack|the jet pack on a special-offer button"
)

{
    printf '{\n  "size": 128,\n  "pathsRelativeTo": "assets",\n  "icons": {\n'
} >"$work/icons.json"
first=1
for icon in "${icons[@]}"; do
    IFS='|' read -r name use <<<"$icon"
    "icon_$name"
    canvas "$work/icon.png" "${draw[@]}"
    white_png "$work/icon.png" 128 "$icons_out/$name.png"
    ((first)) || printf ',\n' >>"$work/icons.json"
    first=0
    printf '    "%s": { "path": "icons/%s", "use": %s }' "$name" "$name" "$(json_string "$use")" \
        >>"$work/icons.json"
done
printf '\n  }\n}\n' >>"$work/icons.json"
mv "$work/icons.json" "$icons_out/icons.json"

echo "$(find "$rules_out" -name '*.png' | wc -l) rule pictures, $(find "$icons_out" -name '*.png' | wc -l) icons"
