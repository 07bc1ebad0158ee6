#pragma once
// PathShape: the level path generator. A shape family (spiral, serpentine, double spiral, figure-eight)
// with a few numeric parameters becomes the control points of a chain of quadratic Bezier pieces, the
// form of a level's path file. The level tool builds every level path with it; a level editor can
// offer the same families and parameters. Whether a path is fit for play is PathRules' business.
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

class PathShape {
public:
    struct Param {
        const char* name;
        float value;  // the default
        const char* meaning;
    };
    struct Family {
        const char* name;
        const char* meaning;
        std::vector<Param> params;
    };
    using Values = std::map<std::string, float>;

    // Every family with its parameters and their defaults.
    static const std::vector<Family>& Families();
    static const Family* FindFamily(const std::string& name);
    // "a, b, c": the family names, or the parameter names of a family (for messages and editors).
    static std::string FamilyNames();
    static std::string ParamNames(const Family& family);

    // Reads "name=value" pairs separated by spaces, commas or semicolons over the family's defaults.
    // False with a reason on an unknown name, a value that is not a finite number, or a name given twice.
    static bool ParseParams(const Family& family, const std::string& text, Values& out, std::string& error);

    // The control points of the shape (an odd number, at least three). Values missing from the map take
    // their defaults.
    static std::vector<mc::Vec3> Build(const Family& family, const Values& values);
    // Family by name and parameter text in one step; false with a reason.
    static bool Build(const std::string& shape, const std::string& params, std::vector<mc::Vec3>& controls,
                      std::string& error);

    // Fits quadratic pieces to a dense polyline: each piece turns by at most 0.5 rad (~29 degrees) and is at
    // most maxPiece long, passes through the polyline's point halfway along it and ends on the polyline.
    static std::vector<mc::Vec3> FitQuadratic(const std::vector<mc::Vec2>& dense, float maxPiece);
};
