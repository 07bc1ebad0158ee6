#pragma once
// Factory interface: makes an object of type T from the template named objName.
#include <string>

template <class T>
class SGen {
public:
    virtual ~SGen() = default;
    virtual T* Create(const std::string& objName) = 0;
};
