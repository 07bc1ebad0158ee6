#pragma once
// The base of the named pools: a factory that makes objects by name and a stack of objects given back.
// Its own Allocate operations make nothing; GameObjectPool replaces them. The stack holds weak handles,
// so an object destroyed while waiting (its parent went) is simply skipped.
#include <string>
#include <vector>

#include "balls/IPool.h"
#include "balls/SGen.h"
#include "engine/Ref.h"

template <class T>
class SpecialPool : public IPool<T> {
public:
    explicit SpecialPool(SGen<T>* factory_ = nullptr) : factory(factory_) {}
    SGen<T>* factory = nullptr;
    std::vector<mc::Ref<T>> cacheStack;

    T* Allocate() override { return nullptr; }
    T* Allocate(const std::string&) override { return nullptr; }
    void Recyle(T* obj) override {
        if (!obj) return;
        for (auto& r : cacheStack)
            if (r.get() == obj) return;
        cacheStack.emplace_back(obj);
    }
};
