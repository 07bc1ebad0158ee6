#pragma once
// Named factory interface with a target and a reset (not implemented by any factory of the game).
#include <string>

template <class T>
class SFactory {
public:
    virtual ~SFactory() = default;
    virtual T* Create(const std::string& objName, T* target) = 0;
    virtual void Reset() = 0;
};
