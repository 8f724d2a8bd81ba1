# shellcheck shell=bash disable=SC2034,SC2046,SC2154,SC2206
# Button icon shapes for ImageMagick (sourced by make_pictograms.sh, which provides `canvas`,
# `$work` and `$font`). Like the rule shapes, each icon_NAME sets `draw` for a 512×512 mask.

# points_on_circle CX CY R0 R1 COUNT PHASE: a star or gear outline alternating radii R0 and R1.
star_points() {
    awk -v cx="$1" -v cy="$2" -v r0="$3" -v r1="$4" -v n="$5" -v phase="$6" 'BEGIN {
        pi = atan2(0, -1)
        for (i = 0; i < 2 * n; i++) {
            a = phase + i * pi / n; r = (i % 2) ? r1 : r0
            printf "%d,%d ", cx + r * cos(a), cy + r * sin(a)
        }
    }'
}

gear_points() { # gear_points CX CY R_OUT R_IN TEETH
    awk -v cx="$1" -v cy="$2" -v ro="$3" -v ri="$4" -v n="$5" 'BEGIN {
        pi = atan2(0, -1); step = 2 * pi / n
        for (i = 0; i < n; i++) {
            a = i * step
            # valley, rise, top, fall: the top a little narrower than the root
            printf "%d,%d ", cx + ri * cos(a - step * 0.30), cy + ri * sin(a - step * 0.30)
            printf "%d,%d ", cx + ro * cos(a - step * 0.18), cy + ro * sin(a - step * 0.18)
            printf "%d,%d ", cx + ro * cos(a + step * 0.18), cy + ro * sin(a + step * 0.18)
            printf "%d,%d ", cx + ri * cos(a + step * 0.30), cy + ri * sin(a + step * 0.30)
        }
    }'
}

# with_slash SHAPE: the shape with a prohibition slash cut free of it.
with_slash() {
    "icon_$1"
    draw+=(-fill none -stroke black -strokewidth 92 -draw "stroke-linecap round line 70,70 442,442"
        -stroke white -strokewidth 40 -draw "stroke-linecap round line 70,70 442,442" -stroke none)
}

icon_use() {
    draw=(-fill none -stroke white -strokewidth 36 -draw "circle 256,256 256,58" -stroke none
        -fill white -draw "polygon 292,98 164,282 246,282 218,420 352,222 268,222")
}

hand() { # the open hand shared by grab
    draw=($W -draw "roundrectangle 150,236 372,446 76,76"
        -draw "roundrectangle 150,120 204,300 27,27" -draw "roundrectangle 212,76 266,300 27,27"
        -draw "roundrectangle 274,88 328,300 27,27" -draw "roundrectangle 334,140 384,310 25,25"
        -draw "translate 150,348 rotate -42 roundrectangle -30,-128 30,24 30,30"
        $K -stroke black -strokewidth 10 -draw "line 206,236 206,296" -draw "line 270,236 270,296"
        -draw "line 331,246 331,300" -stroke none)
}
icon_grab() { hand; }

icon_throw() {
    draw=($W -draw "circle 322,256 322,142"
        $K -draw "polygon $(band 14 $(arc_points 260 256 40 106 -70 70))"
        -draw "polygon $(band 14 $(arc_points 384 256 40 106 110 250))"
        -fill none -stroke white -strokewidth 34
        -draw "stroke-linecap round line 56,176 170,176" -draw "stroke-linecap round line 96,256 176,256" -draw "stroke-linecap round line 56,336 170,336" -stroke none)
}

fist() {
    draw=($W -draw "roundrectangle 128,200 402,404 64,64"
        -draw "roundrectangle 128,128 200,290 36,36" -draw "roundrectangle 196,112 268,290 36,36"
        -draw "roundrectangle 264,118 336,290 36,36" -draw "roundrectangle 330,142 400,296 35,35"
        -draw "rectangle 184,380 348,466"
        $K -stroke black -strokewidth 10 -draw "line 198,140 198,250" -draw "line 266,130 266,250"
        -draw "line 333,150 333,256"
        -stroke black -strokewidth 26 -draw "roundrectangle 118,262 330,336 36,36"
        -stroke none $W -draw "roundrectangle 118,262 330,336 36,36"
        $K -draw "rectangle 176,392 356,402")
}
icon_punch() { fist; }

icon_super_punch() {
    fist
    canvas "$work/fist.png" "${draw[@]}"
    convert -size 512x512 xc:black \( "$work/fist.png" -resize 66% \) -gravity center -compose Lighten \
        -composite "$work/fist_small.png"
    convert "$work/fist_small.png" -morphology Dilate Disk:14 -negate "$work/fist_gap.png"
    draw=($W -draw "polygon $(star_points 256 256 250 176 12 -1.5708)"
        -draw "image Darken 0,0 0,0 '$work/fist_gap.png'"
        -draw "image Lighten 0,0 0,0 '$work/fist_small.png'")
}

icon_wear() {
    draw=($W -draw "polygon 176,84 220,74 292,74 336,84 452,150 410,258 360,232 360,446 152,446 152,232 102,258 60,150"
        $K -draw "ellipse 256,76 48,40 0,180"
        -draw "polygon 256,400 188,316 232,316 232,220 280,220 280,316 324,316")
}

icon_sell() {
    draw=($W -draw "path 'M 60,256 L 200,116 L 432,116 Q 452,116 452,136 L 452,376 Q 452,396 432,396 L 200,396 Z'"
        $K -draw "circle 176,256 176,230"
        -font "$font" -pointsize 240 -gravity center -annotate +64+4 '$' -gravity none
        -distort SRT -30)
}

icon_press() {
    draw=($W -draw "path 'M 146,336 L 146,284 Q 146,222 256,222 Q 366,222 366,284 L 366,336 Z'"
        -draw "roundrectangle 88,344 424,420 22,22"
        -draw "polygon 256,200 190,124 234,124 234,40 278,40 278,124 322,124")
}

icon_settings() {
    draw=($W -draw "polygon $(gear_points 256 256 222 168 9)" -draw "circle 256,256 256,90"
        $K -draw "circle 256,256 256,184")
}

icon_cash() {
    draw=($W -draw "roundrectangle 44,128 468,384 28,28"
        -fill none -stroke black -strokewidth 12 -draw "roundrectangle 74,158 438,354 14,14" -stroke none
        $K -draw "circle 256,256 256,174" -draw "circle 128,256 128,238" -draw "circle 384,256 384,238"
        -fill white -font "$font" -pointsize 130 -gravity center -annotate +0+2 '$' -gravity none)
}

icon_shop() {
    draw=($W -draw "polygon 104,184 408,184 436,452 76,452"
        $W -draw "polygon $(band 30 $(arc_points 256 180 80 110 180 360))"
        $K -draw "circle 191,226 191,212" -draw "circle 321,226 321,212")
}

icon_close() {
    draw=(-fill none -stroke white -strokewidth 76
        -draw "stroke-linecap round line 122,122 390,390" -draw "stroke-linecap round line 122,390 390,122")
}

icon_play() {
    draw=($W -stroke white -strokewidth 48
        -draw "stroke-linejoin round polygon 170,100 170,412 414,256")
}

speaker() {
    draw=($W -draw "roundrectangle 56,190 150,322 14,14" -draw "polygon 136,190 262,84 262,428 136,322")
}

icon_sound_on() {
    speaker
    draw+=($W -draw "polygon $(band 32 $(arc_points 262 256 90 90 -50 50))"
        -draw "polygon $(band 32 $(arc_points 262 256 170 170 -50 50))")
}

icon_sound_off() {
    speaker
    draw+=(-fill none -stroke white -strokewidth 36
        -draw "stroke-linecap round line 318,196 446,324" -draw "stroke-linecap round line 318,324 446,196" -stroke none)
}

icon_music_on() {
    draw=($W -draw "translate 176,384 rotate -22 ellipse 0,0 66,48 0,360"
        -draw "translate 378,344 rotate -22 ellipse 0,0 66,48 0,360"
        -draw "rectangle 214,142 240,378" -draw "rectangle 416,102 442,338"
        -draw "polygon 214,136 442,84 442,150 214,202")
}

icon_music_off() { with_slash music_on; }

phone() {
    draw=($W -draw "roundrectangle 180,60 332,452 34,34"
        $K -draw "roundrectangle 202,106 310,380 8,8" -draw "circle 256,416 256,400"
        -fill none -stroke white -strokewidth 24
        -draw "stroke-linecap round stroke-linejoin round polyline 136,156 96,206 136,256 96,306 136,356"
        -draw "stroke-linecap round stroke-linejoin round polyline 376,156 416,206 376,256 416,306 376,356" -stroke none)
}
icon_vibration_on() { phone; }
icon_vibration_off() { with_slash vibration_on; }

icon_ad() {
    draw=($W -draw "roundrectangle 40,112 472,400 48,48"
        $K -draw "polygon 206,172 206,340 346,256")
}

icon_vip() {
    draw=($W -draw "polygon 76,376 92,160 184,268 256,118 328,268 420,160 436,376"
        -draw "circle 92,150 92,124" -draw "circle 256,106 256,78" -draw "circle 420,150 420,124"
        -draw "roundrectangle 76,396 436,448 14,14"
        $K -draw "circle 256,316 256,290" -draw "circle 160,330 160,314" -draw "circle 352,330 352,314")
}

icon_revive() {
    draw=($W -draw "path 'M 256,452 C 100,340 52,260 52,186 C 52,116 108,70 170,70 C 212,70 240,92 256,124 C 272,92 300,70 342,70 C 404,70 460,116 460,186 C 460,260 412,340 256,452 Z'"
        $K -draw "rectangle 232,162 280,338" -draw "rectangle 168,226 344,274")
}

icon_gift() {
    draw=($W -draw "roundrectangle 96,240 416,452 12,12" -draw "roundrectangle 72,178 440,236 12,12"
        $K -draw "rectangle 230,178 282,452"
        $W -draw "translate 196,132 rotate -28 ellipse 0,0 70,36 0,360"
        -draw "translate 316,132 rotate 28 ellipse 0,0 70,36 0,360"
        $K -draw "translate 196,132 rotate -28 ellipse 0,0 34,14 0,360"
        -draw "translate 316,132 rotate 28 ellipse 0,0 34,14 0,360"
        $W -draw "circle 256,150 256,124")
}

icon_reset() {
    local head
    head="$(awk 'BEGIN {
        pi = atan2(0, -1); a = 280 * pi / 180; r = 160
        px = 256 + r * cos(a); py = 256 + r * sin(a)
        tx = -sin(a); ty = cos(a); nx = cos(a); ny = sin(a)
        printf "%d,%d %d,%d %d,%d", px + 84 * tx, py + 84 * ty, px + 72 * nx - 12 * tx, py + 72 * ny - 12 * ty,
            px - 72 * nx - 12 * tx, py - 72 * ny - 12 * ty
    }')"
    draw=($W -draw "polygon $(band 50 $(arc_points 256 256 160 160 0 276))" -draw "polygon $head")
}

icon_privacy() {
    draw=($W -draw "path 'M 256,50 L 424,114 L 424,248 Q 424,384 256,462 Q 88,384 88,248 L 88,114 Z'"
        $K -draw "circle 256,222 256,178" -draw "polygon 230,246 282,246 298,352 214,352")
}
