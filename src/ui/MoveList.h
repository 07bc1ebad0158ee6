#pragma once
// MoveList: a list that can move an entry to another place; the panel manager keeps its panel stack in
// one (the last entry is the top). Indices that are out of range leave the list unchanged.
#include <algorithm>
#include <vector>

template <class T>
class MoveList {
public:
    int Count() const { return static_cast<int>(items.size()); }
    bool Contains(const T& v) const { return std::find(items.begin(), items.end(), v) != items.end(); }
    int IndexOf(const T& v) const {
        auto it = std::find(items.begin(), items.end(), v);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
    void Add(const T& v) { items.push_back(v); }
    void RemoveAt(int i) {
        if (i >= 0 && i < Count()) items.erase(items.begin() + i);
    }
    bool Remove(const T& v) {
        int i = IndexOf(v);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    void Clear() { items.clear(); }
    T& operator[](int i) { return items[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items[static_cast<size_t>(i)]; }
    T& Last() { return items.back(); }
    bool Empty() const { return items.empty(); }

    // Takes the entry at startIndex out and puts it at endIndex (appended when endIndex is the count
    // after taking it out). Nothing happens when either index is not below the count.
    void Move(int startIndex, int endIndex) {
        if (startIndex < 0 || endIndex < 0 || startIndex >= Count() || endIndex >= Count()) return;
        T v = items[static_cast<size_t>(startIndex)];
        items.erase(items.begin() + startIndex);
        if (endIndex >= Count())
            items.push_back(v);
        else
            items.insert(items.begin() + endIndex, v);
    }
    // Appends value when it is not in the list; otherwise moves it from its place to index.
    void Move(const T& value, int index) {
        int i = IndexOf(value);
        if (i < 0) {
            items.push_back(value);
            return;
        }
        Move(i, index);
    }

    std::vector<T> items;
};
