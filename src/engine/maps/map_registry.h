#pragma once

// The maps there are, and the one the program iterates.
//
// A map is a struct of the shape of LogisticMap (logistic_map.h): an id,
// the bounds of its parameter a and its variable x, its critical point, and
// its steps stepNx and stepAx (the N-X and a-X graphs' orders of operations)
// and its derivative slope, each a template over an arithmetic Ops applied
// to (x, a, one). Ops gives add(p, q), sub(p, q) and mul(p, q) for values of
// one number type, and sub(one, x) for one the number 1 in the type the
// arithmetic takes it in: a double, a vector of them, or (double-double)
// the double 1, as the qd library subtracts from a double.
//
// Another map is one more such struct and one more row of kMaps; ActiveMap
// names the map the graphs, the orbit panel, the periods and λ iterate.

#include "engine/maps/logistic_map.h"

#include <string_view>

// The map every run iterates: the one place it is chosen.
using ActiveMap = LogisticMap;

// The operations on plain doubles.
struct DoubleMapOps {
    static double add(double p, double q) { return p + q; }
    static double sub(double p, double q) { return p - q; }
    static double mul(double p, double q) { return p * q; }
};

// One step of each graph, and the derivative, for a plain double.
template <class Map = ActiveMap>
inline double nxMapStep(double x, double a)
{
    return Map::template stepNx<DoubleMapOps>(x, a, 1.0);
}

template <class Map = ActiveMap>
inline double axMapStep(double x, double a)
{
    return Map::template stepAx<DoubleMapOps>(x, a, 1.0);
}

template <class Map = ActiveMap>
inline double mapSlope(double x, double a)
{
    return Map::template slope<DoubleMapOps>(x, a, 1.0);
}

// A map as a row of the table: its id, bounds and critical point, and its
// steps in doubles.
struct MapInfo {
    std::string_view id;
    double aMin, aMax;
    double xMin, xMax;
    double criticalPoint;
    double (*stepNx)(double x, double a);
    double (*stepAx)(double x, double a);
    double (*slope)(double x, double a);
};

template <class Map>
constexpr MapInfo mapInfoOf()
{
    return {Map::kId,       Map::kAMin,     Map::kAMax,   Map::kXMin, Map::kXMax, Map::kCriticalPoint,
            nxMapStep<Map>, axMapStep<Map>, mapSlope<Map>};
}

// Every map, one row each.
inline constexpr MapInfo kMaps[] = {
    mapInfoOf<LogisticMap>(),
};

// The row of the map with this id; null for none.
constexpr const MapInfo* findMap(std::string_view id)
{
    for (const MapInfo& map : kMaps) {
        if (map.id == id)
            return &map;
    }
    return nullptr;
}
