#include "engine/frame/plot_surface.h"
#pragma once
// Histogram equalisation of density pictures: instead of the logarithm of a
// count, a pixel's level comes from the count's rank among the distinct
// counts of the picture. With m distinct counts d1 < d2 < ... < dm, a count
// c >= 1 has the rank r, the number of distinct counts up to c, and shows
// level round(255 * (1 - r / m)): the largest count level 0 (the dark end),
// and every distinct count a step of its own, so that every level is used
// about equally however the counts are spread. A count beyond dm (a pixel
// counted again since the distinct counts were taken, while a run grows)
// has rank m, the darkest level; one between two distinct counts the rank
// of the one below.

#include <cstdint>
#include <vector>

// The distinct counts of the surface other than 0, ascending. A large
// surface is shared out among every core.
std::vector<std::uint32_t> distinctCounts(const PlotSurface& counts);

// The level (0 .. 255) of count c >= 1 among the ascending distinct counts
// (not empty), worked out from the definition above.
int equalizedLevel(std::uint32_t c, const std::vector<std::uint32_t>& distinct);
