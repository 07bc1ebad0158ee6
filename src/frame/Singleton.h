#pragma once
// Plain singletons, created with their default constructor on first use.
#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!mInstance) {
            std::lock_guard<std::mutex> lock(mLockobj);
            if (!mInstance) mInstance.reset(new T());
        }
        return *mInstance;
    }

protected:
    static inline std::unique_ptr<T> mInstance;
    static inline std::mutex mLockobj;
};
