#pragma once
// Pool interface: take an object (made when the pool is empty) and give it back.
#include <string>

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T* Allocate() = 0;
    virtual T* Allocate(const std::string& objName) = 0;
    virtual void Recyle(T* obj) = 0;
};
