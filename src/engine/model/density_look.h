#pragma once
// How a density picture shows its counts, as the user chooses it: the colour
// map (color_map.h holds their tables) and the scale the counts become
// levels on, with the names the command line and the kept settings use.

#include <optional>
#include <span>
#include <string_view>

enum class ColorMap { Grey, Viridis, Magma, Inferno, Cividis };

enum class DensityScale {
    Log,        // level 255 - round(255 * ln(1 + c) / ln(1 + cMax))
    Equalized,  // level round(255 * (1 - r / m)), c the r-th of m distinct counts
};

// Every map, grey first, in the order the user is offered them.
std::span<const ColorMap> allColorMaps();

// The names of the command line and the kept settings ("grey", "viridis",
// "magma", "inferno", "cividis"; "log", "eq"), and back.
std::string_view colorMapName(ColorMap map);
std::optional<ColorMap> colorMapFromName(std::string_view name);
std::string_view densityScaleName(DensityScale scale);
std::optional<DensityScale> densityScaleFromName(std::string_view name);

// How a density picture shows its counts: the map and the scale. The
// default is the grey picture on the logarithmic scale.
struct DensityLook {
    ColorMap map = ColorMap::Grey;
    DensityScale scale = DensityScale::Log;
    friend bool operator==(const DensityLook&, const DensityLook&) = default;
};
