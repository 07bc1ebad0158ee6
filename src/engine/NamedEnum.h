#pragma once
// Enum fields written by name in templates ("alignment": "MiddleCenter"): the names are listed in
// enum order; an unknown name is logged and leaves the value as it was.
#include <cstddef>
#include <string>

#include "engine/Fields.h"
#include "engine/Log.h"

namespace mc {

class NamedEnum {
public:
    template <class E, size_t N>
    static void Field(FieldVisitor& v, const char* owner, const char* field, E& e,
                      const char* const (&names)[N]) {
        const int i = static_cast<int>(e);
        const std::string before = i >= 0 && static_cast<size_t>(i) < N ? names[i] : names[0];
        std::string s = before;
        v.Field(field, s);
        if (s == before) return;
        for (size_t k = 0; k < N; ++k)
            if (s == names[k]) {
                e = static_cast<E>(k);
                return;
            }
        std::string all;
        for (size_t k = 0; k < N; ++k) all += (k ? ", " : "") + std::string(names[k]);
        Log::Error(std::string(owner) + ": field '" + field + "' has no value '" + s + "' (one of " + all +
                   ")");
    }
};

}  // namespace mc
