#pragma once
// ObjectWriter: turns an Instance graph into a message the way the format's reference serialiser
// (BinaryFormatter) does, so that the bytes match its output for the same records: the root gets id 1;
// ids are handed out in the order objects, strings and libraries are first met, and a repeated object
// still uses up an id unless it was the very last one named; objects follow the root breadth first;
// the first object of each class carries its full class record and later ones point at it; repeated
// strings become references; value types (enums) are nested inline with negative ids; runs of nulls in
// arrays are packed; a library record comes right before the first record that needs it.
#include "frame/nrbf/Instance.h"
#include "frame/nrbf/Record.h"

namespace nrbf {

struct WriteOptions {
    // Equal strings become one string object (as string literals and strings read back from one file
    // are); false writes every string anew.
    bool shareEqualStrings = true;
};

class ObjectWriter {
public:
    static Message Write(const InstancePtr& root, const WriteOptions& options = {});
};

}  // namespace nrbf
