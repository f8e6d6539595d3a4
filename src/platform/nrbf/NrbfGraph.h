#pragma once
// The object graph of one MS-NRBF stream: every object by its id, the libraries by theirs, and
// the root. Values that are objects are held as references to ids, whether the stream wrote the
// object inline or elsewhere, so a reader of the graph never cares where a record stood.
// A graph made by NrbfReader is whole: every reference names an object of a fitting kind,
// every library id is defined and no object reaches itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

class NrbfGraph {
  public:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    // A value of a primitive type: integers, booleans and chars (as their code point) in
    // `bits`, Single and Double as their bit patterns; Decimal as its text.
    struct Primitive {
        NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
        uint64_t bits = 0;
        std::string text;

        bool operator==(const Primitive&) const = default;
    };
    struct Reference {
        int32_t id = 0;
        bool operator==(const Reference&) const = default;
    };
    using Value = std::variant<Null, Primitive, Reference>;

    struct ClassLayout {
        std::string name;
        int32_t libraryId = 0;  // 0 for system classes
        bool system = false;
        bool typed = false;  // written with member types
        std::vector<NrbfMember> members;
    };
    struct StringObject {
        std::string text;
    };
    struct ClassObject {
        // Shared by every record of the class (ClassWithId reuses an earlier layout).
        std::shared_ptr<const ClassLayout> layout;
        std::vector<Value> values;  // one per member, in member order

        // The value of the first member of that name, or nullptr.
        const Value* Member(std::string_view name) const;
    };
    struct ArrayObject {
        NrbfBinaryType elementType = NrbfBinaryType::Object;
        NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
        std::string elementClassName;
        int32_t elementLibraryId = 0;
        std::vector<int32_t> lengths;  // one per dimension
        std::vector<int32_t> lowerBounds;
        int64_t length = 0;  // slots in all dimensions together
        // Only the slots that are not null, in slot order: a run of nulls costs nothing.
        std::vector<std::pair<int64_t, Value>> entries;

        Value At(int64_t slot) const;
    };
    using Object = std::variant<StringObject, ClassObject, ArrayObject>;

    int32_t rootId = 0;
    int32_t headerId = 0;
    std::map<int32_t, std::string> libraries;
    std::map<int32_t, Object> objects;

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    // The object a value refers to; nullptr for a null or a primitive.
    const Object* Resolve(const Value& value) const;
};
