# shellcheck shell=bash disable=SC2034,SC2046,SC2206
# Pictogram shapes for ImageMagick (sourced, not run). Each shape_NAME function sets the array
# `draw` to convert options that paint the shape on a 512×512 black canvas: white is the shape,
# black cuts into it. make_pictograms.sh turns the result into white-on-transparent PNGs.

W='-fill white -stroke none'
K='-fill black -stroke none'

# arc_points CX CY RX RY A0 A1: points along an elliptic arc, clockwise from angle A0 to A1
# (degrees, 0 at three o'clock), for a polyline; ImageMagick strokes open paths as closed.
arc_points() {
    awk -v cx="$1" -v cy="$2" -v rx="$3" -v ry="$4" -v a0="$5" -v a1="$6" 'BEGIN {
        pi = atan2(0, -1); n = 48
        for (i = 0; i <= n; i++) {
            a = (a0 + (a1 - a0) * i / n) * pi / 180
            printf "%.1f,%.1f ", cx + rx * cos(a), cy + ry * sin(a)
        }
    }'
}

# band WIDTH POINTS...: a polygon WIDTH wide around the line through the points. ImageMagick
# closes stroked open lines, so curved strokes are drawn as filled bands instead.
band() {
    local width="$1"
    shift
    printf '%s\n' "$@" | awk -F, -v w="$width" '
        { x[NR] = $1; y[NR] = $2 }
        END {
            n = NR
            for (i = 1; i <= n; i++) {
                a = (i > 1) ? i - 1 : i; b = (i < n) ? i + 1 : i
                dx = x[b] - x[a]; dy = y[b] - y[a]; l = sqrt(dx * dx + dy * dy)
                nx[i] = -dy / l * w / 2; ny[i] = dx / l * w / 2
            }
            for (i = 1; i <= n; i++) printf "%.1f,%.1f ", x[i] + nx[i], y[i] + ny[i]
            for (i = n; i >= 1; i--) printf "%.1f,%.1f ", x[i] - nx[i], y[i] - ny[i]
        }'
}

# wave_points X Y0 Y1 AMPLITUDE WAVES: points of a vertical wavy line, for a polyline.
wave_points() {
    awk -v x="$1" -v y0="$2" -v y1="$3" -v amp="$4" -v waves="$5" 'BEGIN {
        pi = atan2(0, -1); n = 60
        for (i = 0; i <= n; i++) printf "%.1f,%.1f ", x + amp * sin(2 * pi * waves * i / n), y0 + (y1 - y0) * i / n
    }'
}

shape_hat() {
    draw=($W -draw "roundrectangle 150,80 362,336 28,28"
        -draw "roundrectangle 60,318 452,376 29,29"
        $K -draw "rectangle 150,262 362,296")
}

shape_weapons() {
    draw=($W -draw "roundrectangle 62,134 446,226 18,18"
        -draw "rectangle 76,112 102,140" -draw "rectangle 404,116 430,140"
        -draw "polygon 318,214 436,214 466,420 354,420"
        -fill none -stroke white -strokewidth 22
        -draw "polyline 322,216 322,286 318,302 308,312 292,316 256,316 240,312 230,302 226,286 226,216"
        -stroke none -fill white -draw "roundrectangle 268,220 290,290 8,8"
        $K -draw "rectangle 62,190 320,198" -draw "circle 392,290 392,276")
}

shape_drunk() {
    draw=($W -draw "polygon 100,96 412,96 256,272"
        -draw "rectangle 243,262 269,398" -draw "roundrectangle 160,388 352,422 16,16"
        $K -draw "circle 300,150 300,120" -stroke black -strokewidth 12 -draw "line 300,150 238,104"
        $W -stroke white -strokewidth 12 -draw "line 234,100 196,62"
        -stroke none -draw "circle 300,150 300,138"
        -draw "circle 398,52 398,40" -draw "circle 440,92 440,84" -draw "circle 376,14 376,8")
}

shape_fever() {
    draw=($W -draw "roundrectangle 222,40 304,330 41,41" -draw "circle 263,372 263,296"
        $K -draw "roundrectangle 242,62 284,330 21,21" -draw "circle 263,372 263,318"
        $W -draw "roundrectangle 251,150 275,360 8,8" -draw "circle 263,372 263,334"
        -stroke white -strokewidth 12 -draw "line 320,90 356,90" -draw "line 320,140 346,140"
        -draw "line 320,190 356,190" -draw "line 320,240 346,240"
        $W -draw "polygon $(band 16 $(wave_points 156 64 300 18 2))"
        -draw "polygon $(band 16 $(wave_points 96 104 340 18 2))")
}

shape_shoes() {
    draw=($W -draw "path 'M 44,336 C 44,276 76,254 136,244 L 226,226 L 292,146 Q 318,118 352,124 L 436,138 Q 468,144 468,190 L 468,336 Z'"
        -draw "roundrectangle 32,320 480,384 24,24"
        $K -draw "rectangle 32,334 480,344"
        -fill none -stroke black -strokewidth 14 -draw "polyline 300,152 340,172 380,178 420,172 460,160"
        -draw "polyline 136,246 128,270 126,290 128,312 136,334"
        -strokewidth 12 -draw "line 232,232 264,262" -draw "line 256,202 288,232" -draw "line 280,174 310,202"
        -stroke none)
}

shape_gloves() {
    draw=($W -draw "roundrectangle 160,206 360,386 56,56"
        -draw "roundrectangle 164,86 214,250 25,25" -draw "roundrectangle 218,62 268,250 25,25"
        -draw "roundrectangle 272,72 322,250 25,25" -draw "roundrectangle 316,112 362,260 23,23"
        -draw "translate 150,300 rotate -38 roundrectangle -26,-96 26,30 26,26"
        -draw "roundrectangle 170,382 350,452 14,14"
        $K -draw "rectangle 160,370 360,382"
        -stroke black -strokewidth 8 -draw "line 214,300 214,352" -draw "line 260,300 260,352"
        -draw "line 306,300 306,352")
}

shape_beards() {
    draw=($W -draw "polygon $(band 20 $(arc_points 256 206 124 124 180 360))"
        -draw "path 'M 120,206 Q 112,410 256,472 Q 400,410 392,206 L 356,206 Q 356,314 256,314 Q 156,314 156,206 Z'"
        -draw "circle 208,214 208,196" -draw "circle 304,214 304,196"
        $K -draw "ellipse 256,356 42,20 0,360"
        $W -draw "path 'M 256,312 C 226,274 164,274 138,312 C 126,330 104,324 98,308 C 104,362 180,374 256,338 C 332,374 408,362 414,308 C 408,324 386,330 374,312 C 348,274 286,274 256,312 Z'")
}

shape_ties() {
    draw=($W -draw "polygon 140,56 226,92 240,160 182,176"
        -draw "polygon 372,56 286,92 272,160 330,176"
        -draw "polygon 226,92 286,92 274,150 238,150"
        -draw "polygon 236,160 276,160 326,380 256,456 186,380"
        $K -stroke black -strokewidth 12 -draw "line 230,210 290,260" -draw "line 218,290 306,364")
}

# ---- marks --------------------------------------------------------------------------------

# A white disc with a tick or a cross cut out, centred on CX,CY with radius R, ringed by a
# transparent gap so it stays readable over a shape.
mark_tick() { # mark_tick CX CY R
    local cx="$1" cy="$2" r="$3"
    local gap=$((r + r / 4))
    mark=($K -draw "circle $cx,$cy $cx,$((cy - gap))" $W -draw "circle $cx,$cy $cx,$((cy - r))"
        -fill none -stroke black -strokewidth $((r / 3))
        -draw "stroke-linecap round stroke-linejoin round polyline $((cx - r * 5 / 10)),$((cy + r / 20)) $((cx - r / 8)),$((cy + r * 4 / 10)) $((cx + r * 5 / 10)),$((cy - r * 4 / 10))"
        -stroke none)
}

mark_cross() { # mark_cross CX CY R
    local cx="$1" cy="$2" r="$3"
    local gap=$((r + r / 4)) a=$((r * 42 / 100))
    mark=($K -draw "circle $cx,$cy $cx,$((cy - gap))" $W -draw "circle $cx,$cy $cx,$((cy - r))"
        -fill none -stroke black -strokewidth $((r / 3))
        -draw "stroke-linecap round line $((cx - a)),$((cy - a)) $((cx + a)),$((cy + a))"
        -draw "stroke-linecap round line $((cx - a)),$((cy + a)) $((cx + a)),$((cy - a))"
        -stroke none)
}

# The prohibition sign on a 512 canvas: a ring and a slash from top left to bottom right, the
# slash cut free of whatever lies under it.
mark_prohibited() {
    mark=(-fill none -stroke black -strokewidth 64 -draw "line 96,96 416,416"
        -stroke white -strokewidth 34 -draw "line 96,96 416,416"
        -strokewidth 34 -draw "circle 256,256 256,23" -stroke none)
}
