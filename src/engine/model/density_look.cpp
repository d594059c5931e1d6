/*
 * Converts colour maps and density scales to and from their command-line and kept-settings names,
 * and lists the maps in offered order. Each FromName function tries every value's name in turn, so
 * each name is written once, in the matching Name function.
 */
#include "engine/model/density_look.h"

#include <array>

namespace {

constexpr std::array kAllMaps{ColorMap::Grey, ColorMap::Viridis, ColorMap::Magma, ColorMap::Inferno, ColorMap::Cividis};

}  // namespace

std::span<const ColorMap> allColorMaps()
{
    return kAllMaps;
}

std::string_view colorMapName(ColorMap map)
{
    // Grey breaks out to the final return, as would any value outside the enum.
    switch (map) {
    case ColorMap::Viridis:
        return "viridis";
    case ColorMap::Magma:
        return "magma";
    case ColorMap::Inferno:
        return "inferno";
    case ColorMap::Cividis:
        return "cividis";
    case ColorMap::Grey:
        break;
    }
    return "grey";
}

std::optional<ColorMap> colorMapFromName(std::string_view name)
{
    for (ColorMap map : kAllMaps) {
        if (colorMapName(map) == name)
            return map;
    }
    return std::nullopt;
}

std::string_view densityScaleName(DensityScale scale)
{
    return scale == DensityScale::Equalized ? "eq" : "log";
}

std::optional<DensityScale> densityScaleFromName(std::string_view name)
{
    for (DensityScale scale : {DensityScale::Log, DensityScale::Equalized}) {
        if (densityScaleName(scale) == name)
            return scale;
    }
    return std::nullopt;
}
