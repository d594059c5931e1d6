#!/usr/bin/env bash
# Draws Zarn's toolbar pictures and application icon with ImageMagick and
# writes them beside this script:
#   toolbar.png          100x25  N-X graph, a-X graph, stop, redraw
#   toolbar_history.png   50x25  back, forward
#   toolbar@2x.png, toolbar_history@2x.png   the same at double size
#   zarn16.png ... zarn256.png               the application icon at 16, 32,
#                                            48, 128 and 256 pixels (the
#                                            desktop's hicolor theme sizes)
# Every toolbar picture is drawn once on a 25x25 grid and rendered at each
# scale, so both sizes always show the same thing. Backgrounds are
# transparent so the pictures sit on whatever grey the toolbar has.
set -euo pipefail
cd "$(dirname "$0")"

CONVERT=/usr/bin/convert
# No timestamps or other metadata: re-running the script gives the same files.
PNG_OPTIONS=(-strip -define png:exclude-chunks=date,time)

AXIS_COLOUR='#505050'
PLOT_COLOUR='#1f5fbf'

AXES="stroke '$AXIS_COLOUR' stroke-width 1 fill none
      line 3.5,3 3.5,21.5 line 3.5,21.5 22,21.5"

# N-X graph: an orbit jumping up and down as n grows.
GRAPH_NX="$AXES
      stroke '$PLOT_COLOUR' stroke-width 1.6 stroke-linejoin round stroke-linecap round
      polyline 6,12 9,5 12,18 15,7.5 18,16 21,5"

# a-X graph: one branch that splits in two and then in four.
GRAPH_AX="$AXES
      stroke '$PLOT_COLOUR' stroke-width 1.6 stroke-linecap round fill none
      path 'M 5.5,13 L 10,13
            M 10,13 Q 12.5,13 15,8.5  M 10,13 Q 12.5,13 15,17.5
            M 15,8.5 Q 17,5.5 21,4.5  M 15,8.5 Q 17,10 21,11
            M 15,17.5 Q 17,15 21,14   M 15,17.5 Q 17,20 21,20.5'"

# Stop: a red octagonal stop sign with a white rim.
GRAPH_STOP="stroke '#7a1010' stroke-width 1 fill '#d42a2a'
      polygon 16.33,3.26 21.74,8.67 21.74,16.33 16.33,21.74 8.67,21.74 3.26,16.33 3.26,8.67 8.67,3.26
      stroke white stroke-width 1.2 fill none
      polygon 15.6,5 20,9.4 20,15.6 15.6,20 9.4,20 5,15.6 5,9.4 9.4,5"

# arc_points CX CY R FROM TO: points of a circular arc every 15 degrees,
# angles clockwise from three o'clock. (ImageMagick's own arcs close
# themselves with a chord, which an open arrow cannot have.)
arc_points() {
    awk -v cx="$1" -v cy="$2" -v r="$3" -v from="$4" -v to="$5" 'BEGIN {
        for (d = from; d <= to; d += 15) {
            t = d * atan2(0, -1) / 180
            printf "%.2f,%.2f ", cx + r * cos(t), cy + r * sin(t)
        }
    }'
}

# Redraw: a circular arrow running clockwise, its head at the top.
VIEW_REDRAW="stroke '#2a8a2a' stroke-width 2.4 fill none stroke-linecap round stroke-linejoin round
      polyline $(arc_points 12.5 13 7 15 270)
      stroke none fill '#2a8a2a'
      polygon 11.5,1.8 17.5,6 11.5,10.2"

# Back and forward: a block arrow and its mirror image.
ARROW_STYLE="stroke '#1a4a90' stroke-width 1 fill '#3a78d4' stroke-linejoin round"
PARAM_BACK="$ARROW_STYLE
      polygon 3.5,12.5 12,4.5 12,9 21.5,9 21.5,16 12,16 12,20.5"
PARAM_FORWARD="$ARROW_STYLE
      polygon 21.5,12.5 13,4.5 13,9 3.5,9 3.5,16 13,16 13,20.5"

# render SCALE OUTPUT DRAWING: one 25x25 picture at the given scale.
render() {
    local scale=$1 output=$2 drawing=$3 edge=$((25 * $1))
    "$CONVERT" -size "${edge}x${edge}" xc:none -draw "scale $scale,$scale $drawing" "$output"
}

# strip SCALE OUTPUT DRAWING...: pictures side by side, left to right.
strip() {
    local scale=$1 output=$2
    shift 2
    local parts=() i=0
    for drawing in "$@"; do
        parts+=("$work/part$i.png")
        render "$scale" "$work/part$i.png" "$drawing"
        i=$((i + 1))
    done
    "$CONVERT" -background none "${parts[@]}" +append "${PNG_OPTIONS[@]}" "PNG32:$output"
}

# Points of a real bifurcation diagram of x <- a*x*(1-x) for an icon of
# EDGE pixels: one column per value of a from 2.9 to 4.0, the orbit's points
# after its transient, inside a margin of MARGIN pixels. Each point is a
# square of DOT pixels so the diagram keeps its weight in the large icons,
# and large icons plot more of each orbit so the chaotic band stays filled.
diagram_points() {
    awk -v edge="$1" -v margin="$2" -v dot="$3" 'BEGIN {
        first = margin; last = edge - dot - margin; span = last - first
        count = edge > 80 ? edge : 80
        for (col = first; col <= last; col += dot) {
            a = 2.9 + 1.1 * (col - first) / span
            x = 0.5
            for (n = 0; n < 400; n++) x = a * x * (1 - x)
            for (n = 0; n < count; n++) {
                x = a * x * (1 - x)
                row = int(last - x * span + 0.5)
                if (seen[col "," row]++) continue
                if (dot == 1) printf "point %d,%d ", col, row
                else printf "rectangle %d,%d %d,%d ", col, row, col + dot - 1, row + dot - 1
            }
        }
    }'
}

# icon EDGE MARGIN OUTPUT: white tile with a grey frame and the diagram
# inside. The frame and the dots grow with the icon, one pixel per 32 and
# per 128 pixels of edge, so every size is drawn rather than scaled.
icon() {
    local edge=$1 margin=$2 output=$3 far=$(($1 - 1))
    local frame=$(( $1 / 32 > 1 ? $1 / 32 : 1 )) dot=$(( $1 / 128 > 1 ? $1 / 128 : 1 ))
    "$CONVERT" -size "${edge}x${edge}" xc:none +antialias \
        -draw "stroke none fill '#606060' rectangle 0,0 $far,$far" \
        -draw "stroke none fill white rectangle $frame,$frame $((far - frame)),$((far - frame))" \
        -draw "stroke none fill '$PLOT_COLOUR' $(diagram_points "$edge" "$margin" "$dot")" \
        "${PNG_OPTIONS[@]}" "PNG32:$output"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for scale in 1 2; do
    suffix=$([ "$scale" = 2 ] && echo "@2x" || true)
    strip "$scale" "toolbar$suffix.png" "$GRAPH_NX" "$GRAPH_AX" "$GRAPH_STOP" "$VIEW_REDRAW"
    strip "$scale" "toolbar_history$suffix.png" "$PARAM_BACK" "$PARAM_FORWARD"
done
icon 256 24 zarn256.png
icon 128 12 zarn128.png
icon 48 4 zarn48.png
icon 32 3 zarn32.png
icon 16 2 zarn16.png
