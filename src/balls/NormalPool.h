#pragma once
// A pool over a factory without names; its Allocate operations make nothing (no part of the game uses it).
#include <string>
#include <vector>

#include "balls/IGen.h"
#include "balls/IPool.h"
#include "engine/Ref.h"

template <class T>
class NormalPool : public IPool<T> {
public:
    explicit NormalPool(IGen<T>* factory_ = nullptr) : factory(factory_) {}
    IGen<T>* factory = nullptr;
    std::vector<mc::Ref<T>> cacheStack;

    T* Allocate() override { return nullptr; }
    T* Allocate(const std::string&) override { return nullptr; }
    void Recyle(T* obj) override {
        if (obj) cacheStack.emplace_back(obj);
    }
};
