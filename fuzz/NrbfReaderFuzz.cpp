// Feeds arbitrary bytes to the MS-NRBF reader. Besides the sanitizers' own checks, every answer
// must be a named error or a graph as whole as the reader promises, since the save's mapping
// follows references without checking them again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/nrbf/NrbfReader.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireResolves(const NrbfGraph& graph, const NrbfGraph::Value& value) {
    if (std::holds_alternative<NrbfGraph::Reference>(value))
        Require(graph.Resolve(value) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<NrbfGraph> graph = NrbfReader::Read({data, size}, error);
    if (!graph) {
        Require(!error.empty());
        return 0;
    }
    Require(graph->Root() != nullptr);
    for (const auto& [id, object] : graph->objects) {
        if (const auto* cls = std::get_if<NrbfGraph::ClassObject>(&object)) {
            Require(cls->values.size() == cls->layout->members.size());
            for (const NrbfGraph::Value& value : cls->values) RequireResolves(*graph, value);
        } else if (const auto* array = std::get_if<NrbfGraph::ArrayObject>(&object)) {
            int64_t last = -1;
            for (const auto& [slot, value] : array->entries) {
                Require(slot > last && slot < array->length);
                last = slot;
                RequireResolves(*graph, value);
            }
        }
    }
    return 0;
}
