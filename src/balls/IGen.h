#pragma once
// Factory interface without a name (kept for the pools that take one; no factory of the game implements it).
template <class T>
class IGen {
public:
    virtual ~IGen() = default;
    virtual T* Create() = 0;
};
