#pragma once
// Watches a plain pointer field that templates link (a button's target graphic, a scroll view's
// content): once the object it points to is destroyed, the field reads null instead of dangling.
// Call Check(field) before each use.
#include "engine/Ref.h"

namespace mc {

template <class T>
class LinkGuard {
public:
    T* Check(T*& field) {
        if (field != seen_) {
            seen_ = field;
            ref_ = Ref<T>(field);
        } else if (field && !ref_) {
            field = seen_ = nullptr;
        }
        return field;
    }

private:
    T* seen_ = nullptr;
    Ref<T> ref_;
};

}  // namespace mc
