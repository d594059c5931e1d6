#pragma once
// The colours of density pictures. A density picture gives every counted
// pixel a level from 0 (the most visited, darkest) to 255 (the least
// visited, lightest) and shows entry `level` of a colour map: grey, the
// picture the program has always drawn, or one of four perceptually uniform
// maps whose lightness grows steadily from entry 0 to entry 255, so that the
// eye reads equal steps of the count as equal steps of colour.
//
// How the counts become levels (the scale) is chosen apart from the map: the
// logarithm of the count, or histogram equalisation, which spreads the
// distinct counts of the picture evenly over the levels.

#include "engine/model/density_look.h"

#include <array>
#include <cstdint>

// One entry of a map: red, green and blue from 0 to 1.
struct ColorMapEntry {
    double r;
    double g;
    double b;
};
using ColorMapTable = std::array<ColorMapEntry, 256>;

// The map's 256 entries, entry 0 the dark end: for the four colour maps the
// values as published; for grey, entry i is i / 255 in each component.
const ColorMapTable& colorMapTable(ColorMap map);

// The pixels (0xFFRRGGBB) shown for levels 0 .. 255: each component of the
// map's entry as round(255 * v). Grey's entry i is the grey i, so a grey
// density picture keeps its pixels.
using DensityPalette = std::array<std::uint32_t, 256>;
DensityPalette densityPalette(ColorMap map);
