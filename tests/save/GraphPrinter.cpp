/*
 * Turns an object graph into indented text with one member per line. PrintGraph hands the root to
 * a Printer, whose Value method finishes the current line and then calls itself for the members
 * with a deeper indent. Lists take a side path through List, which comes back to Value for their
 * elements. All of it is appended to one string, so the order of the calls is the order of the
 * text.
 */
#include "GraphPrinter.h"

#include <cstdio>

namespace {

using nrbf::PrimitiveType;
using nrbf::Record;
using nrbf::RecordType;

const char kListPrefix[] = "System.Collections.Generic.List`1[[";

std::string Primitive(const nrbf::PrimitiveValue& p) {
    char buf[64];
    switch (p.type) {
        case PrimitiveType::Int32:
            return std::to_string(p.AsInt32());
        case PrimitiveType::Boolean:
            return p.bits ? "true" : "false";
        case PrimitiveType::Single:
            // The raw bits are printed, so two floats match just when they are identical: 1.0
            // gives f:3f800000.
            std::snprintf(buf, sizeof buf, "f:%08x", static_cast<unsigned>(p.bits));
            return buf;
        case PrimitiveType::DateTime: {
            // The top two bits hold the kind and the other 62 the ticks. Kind 3 is also local
            // time, marked for the repeated hour when clocks go back, so it prints as 2.
            unsigned kind = static_cast<unsigned>(p.bits >> 62);
            return "dt:" + std::to_string(p.bits & 0x3FFFFFFFFFFFFFFFull) + ":" +
                   std::to_string(kind == 3 ? 2 : kind);
        }
        default:
            return "?";
    }
}

class Printer {
public:
    explicit Printer(const nrbf::ObjectGraph& g) : g(g) {}

    // The value's heading on the current line, its members on the lines below.
    void Value(const Record& v, const std::string& indent) {
        if (v.type == RecordType::InlinePrimitive || v.type == RecordType::MemberPrimitiveTyped) {
            out += Primitive(v.primitive) + "\n";
            return;
        }
        const Record* r = g.Resolve(v);
        if (!r) {
            out += "null\n";
            return;
        }
        if (r->type == RecordType::BinaryObjectString) {
            out += "\"" + r->text + "\"\n";
            return;
        }
        if (!r->IsClass() || !r->classInfo) {
            out += "?\n";
            return;
        }
        const nrbf::ClassInfo& c = *r->classInfo;
        // An enum is stored as a class whose single member is value__.
        if (c.memberNames.size() == 1 && c.memberNames[0] == "value__") {
            out += "enum " + c.name + " " + Primitive(r->children[0].primitive) + "\n";
            return;
        }
        if (c.name.rfind(kListPrefix, 0) == 0) {
            List(*r, indent);
            return;
        }
        out += c.name + "\n";
        for (size_t i = 0; i < r->children.size(); ++i) {
            out += indent + "  " + c.memberNames[i] + " = ";
            Value(r->children[i], indent + "    ");
        }
    }

private:
    void List(const Record& list, const std::string& indent) {
        const std::string& name = list.classInfo->name;
        // sizeof counts the closing zero, hence the 1 taken off. The element's name runs from
        // there to the first comma.
        size_t p = sizeof kListPrefix - 1;
        std::string element = name.substr(p, name.find(',', p) - p);
        const Record* items = g.Resolve(*nrbf::ObjectGraph::Member(list, "_items"));
        int size = nrbf::ObjectGraph::Member(list, "_size")->primitive.AsInt32();
        int version = nrbf::ObjectGraph::Member(list, "_version")->primitive.AsInt32();
        out += "list " + element + " size=" + std::to_string(size) +
               " capacity=" + std::to_string(items->array->lengths[0]) +
               " version=" + std::to_string(version) + "\n";
        int slot = 0;
        for (const Record& e : items->children) {
            // One null record can stand for a run of empty slots. The array may be longer than the
            // list, so printing stops at size.
            int n = e.IsNull() ? e.nullCount : 1;
            for (int k = 0; k < n && slot < size; ++k, ++slot) {
                out += indent + "  [" + std::to_string(slot) + "] ";
                Value(e, indent + "    ");
            }
        }
    }

public:
    std::string out;

private:
    const nrbf::ObjectGraph& g;
};

}  // namespace

std::string PrintGraph(const nrbf::ObjectGraph& graph) {
    Printer p(graph);
    const Record* root = graph.Root();
    if (!root) return "no root\n";
    p.Value(*root, "");
    return p.out;
}
