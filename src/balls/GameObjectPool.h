#pragma once
// A named pool of GameObjectGen: takes the object given back most recently (last in, first out), or has
// the factory make a fresh one; an object is never held twice. Takes its lock as the pools always did,
// although every caller runs on the main thread.
#include <algorithm>
#include <mutex>
#include <string>

#include "balls/SpecialPool.h"

template <class T>
class GameObjectPool : public SpecialPool<T> {
public:
    explicit GameObjectPool(SGen<T>* factory_) : SpecialPool<T>(factory_) {}
    std::mutex objs;

    T* Allocate(const std::string& objName) override {
        std::lock_guard<std::mutex> lock(objs);
        auto& stack = this->cacheStack;
        while (!stack.empty()) {
            mc::Ref<T> r = stack.back();
            stack.pop_back();
            if (T* t = r.get()) return t;
        }
        return this->factory ? this->factory->Create(objName) : nullptr;
    }
    void Recyle(T* obj) override {
        std::lock_guard<std::mutex> lock(objs);
        SpecialPool<T>::Recyle(obj);
    }
    size_t Waiting() const { return this->cacheStack.size(); }
};
