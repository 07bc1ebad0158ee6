#pragma once
// Factory interface with a reset (not implemented by any factory of the game).
template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T* Create() = 0;
    virtual void Reset() = 0;
};
