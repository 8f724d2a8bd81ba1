# shellcheck shell=bash disable=SC2034,SC2046,SC2154,SC2206
# The props' pictures for the special offer's buttons (sourced by make_pictograms.sh, like
# icons.sh). Each icon_prop_NAME sets `draw` for a 512×512 mask: white paints, black cuts.

icon_prop_taser() {
    draw=($W -draw "roundrectangle 84,190 360,280 30,30"
        -draw "polygon 140,262 232,262 206,430 112,430"
        -draw "rectangle 356,200 410,220" -draw "rectangle 356,250 410,270"
        $K -draw "roundrectangle 240,214 330,256 14,14"
        $W -draw "polygon 446,120 488,206 458,210 500,322 424,218 454,214")
}

icon_prop_pistol() {
    draw=($W -draw "roundrectangle 60,160 440,246 18,18"
        -draw "rectangle 420,140 450,170"
        -draw "polygon 110,230 212,230 188,432 90,432"
        -draw "roundrectangle 196,226 296,322 40,40"
        $K -draw "roundrectangle 216,246 276,302 26,26" -draw "rectangle 60,196 340,208"
        $W -draw "rectangle 236,236 252,292")
}

icon_prop_hammer() {
    draw=($W -draw "translate 256,270 rotate -38 roundrectangle -26,-40 26,230 24,24"
        -draw "translate 256,270 rotate -38 roundrectangle -160,-150 130,-50 26,26"
        -draw "translate 256,270 rotate -38 polygon 130,-140 190,-120 190,-80 130,-60"
        $K -draw "translate 256,270 rotate -38 rectangle -34,-54 34,-46")
}

icon_prop_bat() {
    draw=($W -draw "translate 256,256 rotate 42 polygon -16,176 16,176 50,-170 36,-222 0,-236 -36,-222 -50,-170"
        -draw "translate 256,256 rotate 42 ellipse 0,198 34,16 0,360"
        $K -draw "translate 256,256 rotate 42 rectangle -20,110 20,118"
        -draw "translate 256,256 rotate 42 rectangle -22,130 22,138")
}

icon_prop_glove() {
    draw=($W -draw "ellipse 282,210 146,150 0,360" -draw "ellipse 146,246 62,86 0,360"
        -draw "roundrectangle 168,324 392,452 26,26"
        $K -draw "rectangle 160,330 400,348"
        -draw "polygon $(band 16 $(arc_points 150 170 80 120 20 80))"
        -draw "polygon $(band 12 $(arc_points 300 120 70 40 200 330))")
}

icon_prop_water_gun() {
    draw=($W -draw "roundrectangle 70,200 400,284 42,42"
        -draw "roundrectangle 160,100 330,196 44,44" -draw "rectangle 230,180 260,210"
        -draw "polygon 130,270 214,270 196,428 110,428"
        -draw "rectangle 396,224 440,258"
        -draw "circle 474,226 474,210" -draw "circle 490,276 490,264" -draw "circle 466,320 466,310"
        $K -draw "roundrectangle 190,126 300,170 20,20")
}

icon_prop_flame_thrower() {
    draw=($W -draw "roundrectangle 40,224 320,276 22,22"
        -draw "roundrectangle 96,276 246,420 48,48"
        -draw "polygon 200,268 250,268 236,330 190,330"
        -draw "rectangle 310,214 346,286"
        -draw "path 'M 346,256 C 384,214 404,176 394,104 C 436,148 446,190 436,226 C 456,196 474,176 482,132 C 512,196 510,266 478,306 C 444,348 382,342 346,256 Z'"
        $K -draw "path 'M 392,270 C 410,246 422,226 420,196 C 446,228 460,262 446,290 C 432,312 404,312 392,270 Z'"
        -draw "rectangle 120,320 222,334")
}

icon_prop_bomb() {
    draw=($W -draw "circle 224,308 224,154"
        -draw "translate 282,164 rotate 35 roundrectangle -40,-36 40,36 10,10"
        -draw "polygon $(band 18 $(arc_points 360 150 64 70 180 280))"
        -draw "polygon $(star_points 418 86 60 24 8 0)"
        $K -draw "ellipse 170,252 42,26 -40,40")
}

icon_prop_spray() {
    draw=($W -draw "roundrectangle 160,170 318,456 26,26"
        -draw "roundrectangle 192,104 286,176 14,14" -draw "rectangle 284,118 320,140"
        -draw "circle 362,126 362,112" -draw "circle 410,98 410,86" -draw "circle 404,150 404,140"
        -draw "circle 450,122 450,112" -draw "circle 454,172 454,164"
        $K -draw "rectangle 160,236 318,252" -draw "rectangle 160,380 318,396")
}

icon_prop_jet_pack() {
    draw=($W -draw "roundrectangle 104,80 236,360 62,62" -draw "roundrectangle 276,80 408,360 62,62"
        -draw "rectangle 226,150 286,206" -draw "rectangle 226,250 286,290"
        -draw "polygon 128,368 212,368 170,480" -draw "polygon 300,368 384,368 342,480"
        $K -draw "roundrectangle 136,112 204,190 30,30" -draw "roundrectangle 308,112 376,190 30,30"
        -draw "polygon 150,376 190,376 170,430" -draw "polygon 322,376 362,376 342,430")
}
