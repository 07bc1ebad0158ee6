#pragma once
// PrintGraph: a message's object graph printed one member per line, the same way the interop harness
// prints the objects the reference serialiser read (interop/Harness.cs, Print), so that both sides'
// views of one file can be compared line for line.
#include <string>

#include "frame/nrbf/ObjectGraph.h"

std::string PrintGraph(const nrbf::ObjectGraph& graph);
