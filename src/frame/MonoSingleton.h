#pragma once
// Scene-object singletons. `Instance()` returns the registered component, else any component of type T
// in the loaded scenes, else a new node named after the type with a T on it.
// The singleton step (run from Awake by the managers that register themselves): a top-level node
// survives scene loads, and the component becomes the instance (a later copy replaces it).
// Managers that "do not register" override Awake without calling SingletonAwake(); their Instance()
// then finds them by the search, and they go with their scene.
#include <memory>
#include <mutex>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/World.h"

template <class T>
class MonoSingleton : public mc::Behaviour {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(mLockobj);
        if (!mInstance) {
            if (T* found = mc::World::Get().FindObjectOfType<T>()) {
                mInstance = found;
            } else {
                auto comp = std::make_unique<T>();
                mc::Node* n = mc::Node::Create(comp->TypeName());
                T* raw = comp.get();
                n->AddComponent(std::move(comp));
                // Awake may already have registered it; make sure the new one is the instance.
                if (!mInstance) mInstance = raw;
            }
        }
        return mInstance.get();
    }
    // The instance if one is registered or present, without creating one.
    static T* Existing() {
        if (!mInstance) mInstance = mc::World::Get().FindObjectOfType<T>();
        return mInstance.get();
    }

protected:
    void Awake() override { SingletonAwake(); }
    void SingletonAwake() {
        if (!node()->Parent()) mc::World::Get().DontDestroyOnLoad(node());
        mInstance = node()->template GetComponent<T>();
    }
    static inline mc::Ref<T> mInstance;
    static inline std::mutex mLockobj;
};
