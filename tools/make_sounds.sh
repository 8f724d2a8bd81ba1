#!/usr/bin/env bash
# shellcheck disable=SC2046 # the effect words that `decay` prints are meant to split
# Synthesises the game's sound effects with sox and writes them as Ogg Vorbis (mono, 44100 Hz)
# to assets/sounds/game/<name>.ogg with the table assets/sounds/game/sounds.json. Loops are
# cross-faded onto their own start so they repeat without a seam. Also runs tools/make_music.sh
# for assets/music/ and lists the music in the same table. Needs: sox, libsox-fmt-all, espeak-ng,
# awk. Same inputs give the same files.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds/game"
source "$root/tools/lib/synth.sh"

mkdir -p "$out"
find "$out" -name '*.ogg' -delete
table_begin "$out/sounds.json"

# ---- interface ----------------------------------------------------------------------------

syn click_tone 0.04 sine 2300:1300 $(decay 0.04 55) fade h 0.001 -0 0.005
noise click_snap 0.008 whitenoise 1 highpass 3000 $(decay 0.008 30)
syn click_body 0.05 sine 700:500 $(decay 0.05 50) fade h 0.002 -0 0.01
mix ui_click 0.6 click_tone 0.3 click_snap 0.4 click_body
emit ui_click -5 false "SoundManager.buttonclick: every button press"

syn back_tone 0.06 sine 1500:650 $(decay 0.06 50) fade h 0.001 -0 0.01
syn back_body 0.07 sine 420:300 $(decay 0.07 45) fade h 0.002 -0 0.01
mix ui_back 0.6 back_tone 0.3 click_snap 0.5 back_body
emit ui_back -6 false "SoundManager.backbuttonclick: closing a panel"

bell pb_c 0.6 30 1046.5
bell pb_g 0.7 30 1568
noise pb_swish 0.3 pinknoise 2 bandpass 2500 0.6q fade h 0.15 0.3 0.15
mix play_button 0.5 pb_c 0.5 pb_g@0.08 0.25 pb_swish
emit play_button -2 false "MainMenu.playButton: the menu's play button"

# ---- shared effects -----------------------------------------------------------------------

bell win_1 0.5 24 523.25
bell win_2 0.5 24 659.25
bell win_3 0.5 24 783.99
bell win_4 1.2 20 1046.5
bell win_5 1.2 20 1318.5
noise win_sparkle 1.0 whitenoise 3 highpass 6000 tremolo 13 80 $(decay 1.0 30)
mix win 0.4 win_1 0.4 win_2@0.09 0.4 win_3@0.18 0.45 win_4@0.27 0.3 win_5@0.27 0.12 win_sparkle@0.27
emit win -2 false "SoundManager.win: shared success jingle"

brass() { # brass NAME FREQ LEN
    syn "$1" "$3" sawtooth "$2" sawtooth "$(calc "$2 * 1.004")" remix - lowpass 1100 lowpass 1800 \
        fade h 0.04 -0 0.08
}
brass fail_1 196 0.32
brass fail_2 185 0.32
brass fail_3 174.6 0.32
brass fail_4 164.8 1.0
sox -R "$work/fail_4.wav" "$work/fail_4b.wav" bend 0.15,-40,0.6 tremolo 6 35
mix fail 0.5 fail_1 0.5 fail_2@0.34 0.5 fail_3@0.68 0.55 fail_4b@1.02
emit fail -2 false "SoundManager.fail: shared failure jingle"

noise grab_air 0.14 pinknoise 4 bandpass 1800 0.8q fade h 0.06 -0 0.08
syn grab_tone 0.09 sine 320:760 fade h 0.01 -0 0.06
syn grab_tick 0.02 sine 1900 $(decay 0.02 40)
mix grab 0.6 grab_air 0.35 grab_tone 0.2 grab_tick@0.08
emit grab -4 false "SoundManager.grab: an item is grabbed or a clothing piece pulled off"

whoosh() { # whoosh NAME LEN SEED
    noise "$1_hi" "$2" pinknoise "$3" bandpass 2600 0.7q fade h "$(calc "$2 * 0.3")" -0 "$(calc "$2 * 0.6")"
    noise "$1_lo" "$2" pinknoise "$(($3 + 1))" bandpass 750 0.7q fade h "$(calc "$2 * 0.6")" -0 "$(calc "$2 * 0.4")"
    mix "$1" 0.5 "$1_hi" 0.7 "$1_lo"
}
whoosh drop 0.38 5
emit drop -4 false "SoundManager.drop: throwing the held item"

whoosh swing 0.22 7
emit swing -6 false "a hammer, bat or glove swing before it lands"

# ---- inspection tools ---------------------------------------------------------------------

syn beep_tone 0.07 sine 1950 fade h 0.003 -0 0.025
syn beep_edge 0.07 square 1950 lowpass 4000 fade h 0.003 -0 0.025
mix scanner_beep 0.8 beep_tone 0.12 beep_edge
emit scanner_beep -7 false "Scanner.blinkSound: each blink while the scanner is held"

# A hum of whole cycles over the loop length, so only the faint hiss needs the cross-fade.
syn xray_mains 2.4 sine 60 sine 120 sine 180 sine 240 remix 1v0.5,2v0.3,3v0.18,4v0.08
syn xray_whine 2.4 sine 1000 sine 1500 remix 1v0.6,2v0.3 tremolo 2 60
noise xray_hiss 2.4 pinknoise 9 bandpass 3000 1q
mix xray_raw 0.8 xray_mains 0.08 xray_whine 0.06 xray_hiss
sox -R "$work/xray_raw.wav" "$work/xray_mod.wav" tremolo 4 12
loop xray_mod xray_hum_loop 2.0 0.4
emit xray_hum_loop -10 true "XRayTablet.XraySoundLoop: while the tablet shows the X-ray view"

syn breath_motor 1.0 sawtooth 85 sawtooth 87 remix - lowpass 500 tremolo 14 40 fade h 0.08 -0 0.2
noise breath_air 1.0 pinknoise 11 bandpass 900 0.8q tremolo 3 60 fade h 0.2 -0 0.3
syn breath_sweep 0.9 sine 420:1250 fade h 0.1 -0 0.1
syn breath_beep 0.08 sine 1500 fade h 0.004 -0 0.03
mix breath_analyzer 0.35 breath_motor 0.25 breath_air 0.2 breath_sweep 0.45 breath_beep@1.08 0.45 breath_beep@1.26
emit breath_analyzer -4 false "BreathAnalyzer: the reading when the device is put into a mouth"

syn temp_beep 0.045 sine 2800 fade h 0.003 -0 0.015
mix temp_gun_beep 0.8 temp_beep 0.8 temp_beep@0.075
emit temp_gun_beep -7 false "TemperatureGun: switching the gun on or off"

syn stamp_thump 0.28 sine 150:48 $(decay 0.28 42) lowpass 500
noise stamp_slap 0.05 whitenoise 12 bandpass 1500 0.8q $(decay 0.05 40)
syn stamp_knock 0.09 sine 430 sine 690 remix 1v0.6,2v0.4 $(decay 0.09 50)
mix stamp_raw 0.9 stamp_thump 0.5 stamp_slap 0.35 stamp_knock
sox -R "$work/stamp_raw.wav" "$work/stamp_thud.wav" pad 0 0.15 reverb 15 50 20 100 0 -4
emit stamp_thud -1.5 false "Stamp.stampSfx: the stamp touching a visitor"

# ---- hits ---------------------------------------------------------------------------------

syn punch_body 0.24 sine 115:45 $(decay 0.24 45)
noise punch_smack 0.08 pinknoise 13 highpass 300 lowpass 2600 $(decay 0.08 40)
noise punch_crack 0.02 whitenoise 14 highpass 3000 $(decay 0.02 30)
mix punch_raw 0.9 punch_body 0.55 punch_smack 0.25 punch_crack
sox -R "$work/punch_raw.wav" "$work/punch_hit.wav" overdrive 6 20
emit punch_hit -1.5 false "PunchCollider.punchSound: a fist landing on a visitor"

syn super_boom 0.7 sine 75:30 $(decay 0.7 34)
whoosh super_whoosh 0.16 15
mix super_raw 0.45 super_whoosh 0.9 punch_raw@0.14 0.75 super_boom@0.14
sox -R "$work/super_raw.wav" "$work/super_punch.wav" overdrive 8 20 pad 0 0.2 reverb 30 50 40 100 0 -3
emit super_punch -1.5 false "a super punch landing (knock-down); a heavier choice for PunchCollider.punchSound"

syn hammer_bonk 0.3 sine 620:380 $(decay 0.3 34)
syn hammer_ring 0.12 sine 1530 sine 2410 remix 1v0.6,2v0.4 $(decay 0.12 50)
syn hammer_thump 0.16 sine 125:60 $(decay 0.16 40)
noise hammer_tick 0.012 whitenoise 16 highpass 2000 $(decay 0.012 30)
mix hammer_hit 0.55 hammer_bonk 0.25 hammer_ring 0.6 hammer_thump 0.3 hammer_tick
emit hammer_hit -1.5 false "Hammer.hitSound: a hammer swing landing"

noise bat_crack 0.05 whitenoise 17 bandpass 2200 1q $(decay 0.05 45)
syn bat_wood 0.18 sine 850 sine 1320 sine 2030 remix 1v0.5,2v0.3,3v0.2 $(decay 0.18 55)
syn bat_thump 0.2 sine 100:55 $(decay 0.2 40)
mix bat_hit 0.6 bat_crack 0.45 bat_wood 0.6 bat_thump
emit bat_hit -1.5 false "the baseball bat striking something (a contact sound for the bat's object)"

noise glove_pad 0.13 pinknoise 18 lowpass 900 $(decay 0.13 35)
syn glove_body 0.2 sine 90:50 $(decay 0.2 40)
syn glove_spring 0.55 triangle 260 lowpass 2000 bend 0,300,0.04 0,-420,0.06 0,300,0.06 0,-240,0.07 0,180,0.08 \
    0,-120,0.09 $(decay 0.55 30) fade h 0.01 -0 0.1
mix glove_hit 0.7 glove_pad 0.7 glove_body 0.3 glove_spring@0.03
emit glove_hit -1.5 false "the boxing glove striking something (a contact sound for the glove's object)"

syn fall_body 0.3 sine 80:40 $(decay 0.3 40)
noise fall_cloth 0.2 pinknoise 19 lowpass 700 $(decay 0.2 40)
mix body_fall 0.8 fall_body 0.5 fall_cloth 0.35 fall_body@0.13 0.25 fall_cloth@0.13
emit body_fall -2 false "a knocked-down visitor hitting the floor"

# ---- props --------------------------------------------------------------------------------

syn taser_buzz 2.0 square 110 sawtooth 113.5 remix - overdrive 12 30 bandpass 1800 0.7q tremolo 23 55
noise taser_crackle 2.0 whitenoise 20 highpass 3500 tremolo 31 90 tremolo 7 70
syn taser_arc 2.0 sine 3900 sine 4400 remix - tremolo 17 90
mix taser_raw 0.6 taser_buzz 0.35 taser_crackle 0.08 taser_arc
sox -R "$work/taser_raw.wav" "$work/taser_zap.wav" fade h 0.01 -0 0.3
emit taser_zap -3 false "Taser.shockClip: the 2 s electrocution"

noise shot_crack 0.012 whitenoise 21 highpass 1000 $(decay 0.012 30)
noise shot_blast 0.25 whitenoise 22 lowpass 3500 $(decay 0.25 50)
syn shot_boom 0.3 sine 90:40 $(decay 0.3 40)
mix shot_raw 0.7 shot_crack 0.7 shot_blast 0.8 shot_boom
sox -R "$work/shot_raw.wav" "$work/shot_room.wav" overdrive 10 10 pad 0 0.5 reverb 45 60 60 100 10 -2
sox -R "$work/shot_room.wav" "$work/pistol_shot.wav" fade h 0 -0 0.3
emit pistol_shot -1.5 false "Pistol.shootSfx: a shot that hits something"

noise water_jet 2.6 whitenoise 23 highpass 1200 lowpass 7000 tremolo 9 15
noise water_gurgle 2.6 pinknoise 24 bandpass 600 1q tremolo 5 40
mix water_raw 0.6 water_jet 0.5 water_gurgle
loop water_raw water_spray_loop 2.0 0.5
emit water_spray_loop -6 true "WaterGun.waterLoop: while the water gun shoots"

noise flame_roar 3.6 brownnoise 25 lowpass 650
noise flame_whoosh 3.6 pinknoise 26 bandpass 1400 0.6q tremolo 6 30
pops=()
while read -r at; do pops+=(0.25 "flame_pop@$at"); done < <(scatter 26 3.5 31)
noise flame_pop 0.015 whitenoise 27 bandpass 2500 1q $(decay 0.015 30)
mix flame_raw 0.7 flame_roar 0.4 flame_whoosh "${pops[@]}"
loop flame_raw flame_loop 3.0 0.6
emit flame_loop -5 true "FlameThrower: while the flame thrower is on (and a visitor burns)"

# The fuse starts when the bomb is planted and the blast follows 3.5 s later, so the ticks
# speed up and stop just before it.
syn tick_a 0.018 sine 3100 sine 1250 remix 1v0.5,2v0.5 $(decay 0.018 40)
syn tick_b 0.018 sine 2600 sine 1050 remix 1v0.5,2v0.5 $(decay 0.018 40)
noise fuse_hiss 3.45 whitenoise 28 bandpass 5000 1q tremolo 19 80 tremolo 7 60 fade h 0.3 -0 0.05
ticks=()
i=0
while read -r at; do
    if ((i % 2)); then ticks+=(0.9 "tick_b@$at"); else ticks+=(0.9 "tick_a@$at"); fi
    i=$((i + 1))
done < <(awk 'BEGIN { t = 0; gap = 0.3; while (t < 3.4) { printf "%.3f\n", t; t += gap; gap = gap * 0.9; if (gap < 0.07) gap = 0.07 } }')
mix bomb_tick 0.12 fuse_hiss "${ticks[@]}"
emit bomb_tick -4 false "Bomb.tickingSound: the fuse, from planting to the blast"

noise blast_rumble 2.2 brownnoise 29 lowpass 900 $(decay 2.2 36)
syn blast_sub 1.2 sine 58:26 $(decay 1.2 34)
noise blast_crack 0.05 whitenoise 30 $(decay 0.05 30)
noise blast_debris 1.5 pinknoise 31 highpass 2000 $(decay 1.5 50)
mix blast_raw 0.8 blast_rumble 0.8 blast_sub 0.5 blast_crack 0.15 blast_debris@0.06
sox -R "$work/blast_raw.wav" "$work/blast_room.wav" overdrive 14 10 pad 0 0.6 reverb 60 50 80 100 0 -3
sox -R "$work/blast_room.wav" "$work/bomb_explosion.wav" fade h 0 -0 0.6
emit bomb_explosion -1.5 false "Bomb.blastSound: the explosion"

noise spray_air 2.0 whitenoise 32 highpass 2500 lowpass 10000 tremolo 11 12
noise spray_rattle 2.0 pinknoise 33 bandpass 5000 2q tremolo 3 40
mix spray_raw 0.7 spray_air 0.2 spray_rattle
loop spray_raw spray_hiss_loop 1.5 0.4
emit spray_hiss_loop -8 true "Spray: while the spray can is on"

noise jet_rumble 5.0 brownnoise 34 lowpass 500
noise jet_roar 5.0 pinknoise 35 bandpass 1200 0.5q tremolo 30 20
syn jet_whine 5.0 sine 900:1700 sine 1350:2550 remix 1v0.6,2v0.4
noise jet_pop 0.03 brownnoise 36 lowpass 1500 $(decay 0.03 30)
mix jet_raw 0.7 jet_rumble 0.6 jet_roar 0.05 jet_whine 0.9 jet_pop
sox -R "$work/jet_raw.wav" "$work/jet_thrust.wav" overdrive 6 20 fade h 0.12 -0 2.2
emit jet_thrust -2 false "JetPack.jetSound: the 5 s lift-off carrying a visitor away"

# ---- clothes, money ----------------------------------------------------------------------

noise rip_tear 0.45 whitenoise 37 bandpass 2500 0.7q tremolo 45 85 fade h 0.02 -0 0.25
noise rip_low 0.3 pinknoise 38 bandpass 700 1q tremolo 23 60 fade h 0.01 -0 0.2
mix cloth_rip 0.7 rip_tear 0.5 rip_low
emit cloth_rip -3 false "a clothing piece pulled off a visitor"

noise wear_rustle 0.5 pinknoise 39 bandpass 1800 1q tremolo 17 50 fade h 0.1 -0 0.25
syn wear_pop 0.06 sine 500:900 $(decay 0.06 40)
mix cloth_wear 0.8 wear_rustle 0.3 wear_pop@0.42
emit cloth_wear -6 false "a clothing item put on a visitor"

coin() { # coin NAME FREQ
    syn "$1" 0.3 sine "$2" sine "$(calc "$2 * 1.63")" sine "$(calc "$2 * 2.41")" \
        remix 1v0.55,2v0.3,3v0.15 $(decay 0.3 40) fade h 0.001 -0 0.05
}
coins=()
n=0
while read -r at; do
    n=$((n + 1))
    coin "coin_$n" "$(calc "3800 + ($n * 347) % 1500")"
    coins+=("$(calc "0.5 - $n * 0.03")" "coin_$n@$at")
done < <(printf '%s\n' 0.00 0.05 0.11 0.16 0.20 0.27 0.31 0.38)
bell ching_1 0.5 30 1318.5
bell ching_2 0.9 26 1760
mix sell_coins 0.35 ching_1 0.35 ching_2@0.09 "${coins[@]}"
emit sell_coins -2 false "selling a clothing item to the shopkeeper; money rewards"

noise register_clack 0.04 whitenoise 40 bandpass 800 1q $(decay 0.04 40)
syn register_bell 1.2 sine 1760 sine 3520 sine 4850 remix 1v0.6,2v0.25,3v0.15 $(decay 1.2 30) tremolo 7 20
mix shop_buy 0.6 register_clack 0.3 register_clack@0.06 0.5 register_bell@0.1 0.2 coin_1@0.15 0.2 coin_4@0.22
emit shop_buy -2 false "buying an item from a shop rack"

chime=()
t=0
for f in 1046.5 1174.7 1318.5 1568 1760 2093; do
    bell "vip_$f" 0.8 26 "$f"
    chime+=(0.3 "vip_$f@$t")
    t="$(calc "$t + 0.06")"
done
noise vip_shimmer 1.2 whitenoise 41 highpass 7000 tremolo 15 80 fade h 0.2 -0 0.8
mix vip_chime "${chime[@]}" 0.1 vip_shimmer
emit vip_chime -3 false "a VIP visitor arriving (the VIP offer)"

# ---- hurt sounds --------------------------------------------------------------------------

grunt() { # grunt NAME ESPEAK_VOICE PITCH TEXT BEND_CENTS
    espeak-ng -v "$2" -p "$3" -s 190 -w "$work/$1_raw.wav" "$4"
    sox -R "$work/$1_raw.wav" -r "$rate" "$work/$1.wav" gain -8 highpass 100 lowpass 7000 \
        silence 1 0.01 -40d reverse silence 1 0.01 -40d reverse bend 0.02,"$5",0.12 \
        pad 0 0.1 reverb 15 50 20 100 0 -3
}
grunt hurt_male en-us+m3 30 "Oof!" -250
emit hurt_male -2 false "Visitor.maleHurtSfx: every hit on a male visitor"
grunt hurt_female en-us+f2 70 "[['aU]]!" -300
emit hurt_female -2 false "Visitor.femaleHurtSfx: every hit on a female visitor"

# ---- music --------------------------------------------------------------------------------

"$root/tools/make_music.sh"
table_add lounge_loop music/lounge_loop "$(soxi -D "$root/assets/music/lounge_loop.ogg")" true \
    "SoundManager.menuMusic: the game's music on the music channel (stereo)"

table_end
report_sizes "$out"
