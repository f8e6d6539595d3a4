/*
 * Lookups over an object graph by member name, array slot, id or reference. A miss gives nullptr,
 * or Null for an array slot.
 */
#include "NrbfGraph.h"

#include <algorithm>

const NrbfGraph::Value* NrbfGraph::ClassObject::Member(std::string_view name) const {
    for (size_t i = 0; i < layout->members.size() && i < values.size(); ++i) {
        if (layout->members[i].name == name) return &values[i];
    }
    return nullptr;
}

NrbfGraph::Value NrbfGraph::ArrayObject::At(int64_t slot) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), slot,
                               [](const auto& entry, int64_t s) { return entry.first < s; });
    // With entries at slots 0 and 5, asking for 3 lands on 5 and gives Null, as does a slot past
    // the last entry.
    if (it == entries.end() || it->first != slot) return Null{};
    return it->second;
}

const NrbfGraph::Object* NrbfGraph::Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfGraph::Object* NrbfGraph::Resolve(const Value& value) const {
    const Reference* reference = std::get_if<Reference>(&value);
    return reference ? Find(reference->id) : nullptr;
}
