#pragma once
// Instance: an object graph as the game's records appear in the format's type system, the input of
// ObjectWriter. A class instance has a type name, a library and typed members; an array has an element
// type and elements; member values are nulls, primitives, strings or other instances. Instances are
// shared by pointer: two members holding the same instance refer to one object in the message.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/nrbf/NrbfTypes.h"

namespace nrbf {

struct Instance;
using InstancePtr = std::shared_ptr<Instance>;

// The declared type of a member or of an array's elements.
struct TypeRef {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
    std::string library;                            // Class: the library's name

    static TypeRef Primitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}, {}}; }
    static TypeRef String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeRef Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }
    static TypeRef SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
};

struct Value {
    enum class Kind : uint8_t { Null, Primitive, String, Object };
    Kind kind = Kind::Null;
    PrimitiveValue primitive;
    std::string text;
    InstancePtr object;

    static Value Null() { return {}; }
    static Value Of(PrimitiveValue v) { return {Kind::Primitive, std::move(v), {}, nullptr}; }
    static Value Str(std::string s) { return {Kind::String, {}, std::move(s), nullptr}; }
    static Value Obj(InstancePtr o) { return {Kind::Object, {}, {}, std::move(o)}; }
};

struct Instance {
    bool isArray = false;

    // Class instance.
    std::string typeName;
    std::string library;     // empty for classes of the system library
    bool valueType = false;  // written inline where it is used, with a negative id (enums)
    std::vector<std::string> memberNames;
    std::vector<TypeRef> memberTypes;
    std::vector<Value> values;

    // Single-dimension array with lower bound 0.
    TypeRef elementType;
    std::vector<Value> elements;

    static InstancePtr MakeClass(std::string typeName, std::string library, bool valueType = false) {
        auto i = std::make_shared<Instance>();
        i->typeName = std::move(typeName);
        i->library = std::move(library);
        i->valueType = valueType;
        return i;
    }
    static InstancePtr MakeArray(TypeRef elementType) {
        auto i = std::make_shared<Instance>();
        i->isArray = true;
        i->elementType = std::move(elementType);
        return i;
    }
    void Add(std::string name, TypeRef type, Value value) {
        memberNames.push_back(std::move(name));
        memberTypes.push_back(std::move(type));
        values.push_back(std::move(value));
    }
};

}  // namespace nrbf
