#pragma once
// RecordList: the game records' list type, a std::vector that also remembers the shape its list object
// had in the file it was read from (array length and change counter), so that a record read and written
// back unchanged gives the same bytes. Lists made in memory have no stored shape; they are written the
// way a list filled by appending one item at a time would be (capacity 0, 4, 8, 16 ...).
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace nrbf {

struct ListShape {
    int32_t capacity = -1;  // length of the stored array; -1 when not read from a file
    int32_t version = 0;    // the list's change counter as stored
    int32_t size = 0;       // the element count as stored
};

template <class T>
class RecordList : public std::vector<T> {
public:
    using std::vector<T>::vector;
    RecordList() = default;
    RecordList(const std::vector<T>& v) : std::vector<T>(v) {}
    RecordList(std::vector<T>&& v) : std::vector<T>(std::move(v)) {}
    RecordList& operator=(std::initializer_list<T> items) {
        std::vector<T>::operator=(items);
        return *this;
    }

    // Equal when the elements are; the stored shape is bookkeeping, not content.
    bool operator==(const RecordList& o) const {
        return static_cast<const std::vector<T>&>(*this) == static_cast<const std::vector<T>&>(o);
    }

    ListShape shape;
};

}  // namespace nrbf
