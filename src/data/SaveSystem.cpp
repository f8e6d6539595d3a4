/*
 * Turns a player record into an NRBF stream and back. Encode writes the class layout, then the
 * values in layout order, and puts the list object after the record that refers to it by id.
 * Decode parses the stream into a graph, checks the class of the root, lets RecordReader copy
 * members by name over a new record, and passes the result through ValidPlayerData. A caller of
 * Decode therefore gets either a repaired record or none, with an error text.
 */
#include "SaveSystem.h"

#include <type_traits>

#include "data/Data.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/storage/Storage.h"

namespace {

using Graph = NrbfGraph;

// The game's own module, under the name the fixtures' writer gave it, so that readers which
// bind classes to modules find the record where they expect it.
constexpr std::string_view LibraryName =
    "GameCore, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view ClassName = "PlayerData";

NrbfMember Primitive(const char* name, NrbfPrimitiveType type) {
    return {name, NrbfBinaryType::Primitive, type, "", 0};
}

// Primitive values follow the layout without tags, so Encode must write its values in this order
// and with these widths. Writing bestScore before currentDiamond, for example, would make a reader
// split the bytes wrongly. Decode asks for the same names and types.
const NrbfMember RecordMembers[] = {
    {"currentCharacter", NrbfBinaryType::String, NrbfPrimitiveType::Int32, "", 0},
    {"ownedCharacters", NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32,
     std::string(NrbfStringListClassName), 0},
    Primitive("currentLevel", NrbfPrimitiveType::Int32),
    Primitive("currentDiamond", NrbfPrimitiveType::Int64),
    Primitive("bestScore", NrbfPrimitiveType::Int32),
    Primitive("noAds", NrbfPrimitiveType::Boolean),
    Primitive("audioOn", NrbfPrimitiveType::Boolean),
};

// Encode writes the values of a list in this order: the reference to the array, then the count for
// both _size and _version.
const NrbfMember ListMembers[] = {
    {"_items", NrbfBinaryType::StringArray, NrbfPrimitiveType::Int32, "", 0},
    Primitive("_size", NrbfPrimitiveType::Int32),
    Primitive("_version", NrbfPrimitiveType::Int32),
};

// The storage a list of the reference platform has after its names were added one by one:
// none while empty, then 4, doubling when full. Its change counter then equals the count.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    // Five names give 4, then 8, so Encode writes 5 strings and 3 nulls; four names stay at 4.
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return int32_t(capacity);
}

// Words a value's kind for error messages. Null and primitive values are answered first because
// the object resolved after them is dereferenced unchecked: any other value must resolve to an
// object.
std::string Describe(const Graph& graph, const Graph::Value& value) {
    if (std::holds_alternative<Graph::Null>(value)) return "null";
    if (const auto* primitive = std::get_if<Graph::Primitive>(&value)) {
        return "a value of type " + std::string(NrbfPrimitiveTypeName(primitive->type));
    }
    const Graph::Object* object = graph.Resolve(value);
    if (std::holds_alternative<Graph::StringObject>(*object)) return "a string";
    if (const auto* cls = std::get_if<Graph::ClassObject>(object)) {
        return "an object of class '" + cls->layout->name + "'";
    }
    return "an array";
}

// Reads the members of a PlayerData class record by name; a member the record lacks keeps the
// new record's value.
class RecordReader {
  public:
    // Only references are kept, so the graph, the record and the error text must outlive the
    // reader. Its reading methods return false only after filling in the error.
    RecordReader(const Graph& graph, const Graph::ClassObject& record, std::string& error)
        : graph_(graph), record_(record), error_(error) {}

    bool Text(std::string_view name, std::optional<std::string>& out) {
        const Graph::Value* value = record_.Member(name);
        if (!value) return true;
        // An explicit null differs from an absent member: it empties the field, and
        // ValidPlayerData fills it again later.
        if (std::holds_alternative<Graph::Null>(*value)) {
            out.reset();
            return true;
        }
        const auto* text = StringOf(*value);
        if (!text) return Wrong(name, *value, "a string");
        out = text->text;
        return true;
    }

    template <class T>
    bool Number(std::string_view name, NrbfPrimitiveType type, T& out) {
        const Graph::Value* value = record_.Member(name);
        if (!value) return true;
        const auto* primitive = std::get_if<Graph::Primitive>(value);
        // The stored type must match exactly; nothing is widened or narrowed. A bestScore stored
        // as Int64 fails the whole record, even if its value would fit.
        if (!primitive || primitive->type != type) {
            return Wrong(name, *value,
                         "a value of type " + std::string(NrbfPrimitiveTypeName(type)));
        }
        if constexpr (std::is_same_v<T, bool>) {
            out = primitive->bits != 0;
        } else {
            // Going through a signed 64-bit value and then to T keeps the low bits, so an Int32
            // whose low 32 bits are all ones reads as -1.
            out = static_cast<T>(static_cast<int64_t>(primitive->bits));
        }
        return true;
    }

    // Rebuilds the names from the list object's own fields: _items is the array and _size says how
    // many of its entries are in use. The entries beyond _size are spare room and are never looked
    // at.
    bool List(std::string_view name, std::optional<std::vector<std::string>>& out) {
        const Graph::Value* value = record_.Member(name);
        if (!value) return true;
        if (std::holds_alternative<Graph::Null>(*value)) {
            out.reset();
            return true;
        }
        const Graph::Object* object = graph_.Resolve(*value);
        const auto* list = object ? std::get_if<Graph::ClassObject>(object) : nullptr;
        if (!list) return Wrong(name, *value, "a list of strings");
        const Graph::Value* items = list->Member("_items");
        const Graph::Value* size = list->Member("_size");
        const auto* count = size ? std::get_if<Graph::Primitive>(size) : nullptr;
        if (!items || !count || count->type != NrbfPrimitiveType::Int32) {
            return Fail("member '" + std::string(name) +
                        "' is not a list: it lacks _items or an Int32 _size");
        }
        // Narrowing to 32 bits before widening keeps a negative count negative, so the range check
        // below can reject it.
        int64_t names = static_cast<int32_t>(count->bits);
        const Graph::Object* storage = graph_.Resolve(*items);
        const auto* array = storage ? std::get_if<Graph::ArrayObject>(storage) : nullptr;
        // Storage that resolves to nothing passes here and counts as room for 0 names, so it is
        // accepted only with a _size of 0.
        if (storage && (!array || array->lengths.size() != 1)) {
            return Fail("member '" + std::string(name) + "' keeps its names in " +
                        Describe(graph_, *items) + ", not in an array of one dimension");
        }
        int64_t capacity = array ? array->length : 0;
        // This bound keeps the loop below inside the array: a _size of 5 over an array of 4 is
        // refused before any entry is read.
        if (names < 0 || names > capacity) {
            return Fail("member '" + std::string(name) + "' counts " + std::to_string(names) +
                        " names in room for " + std::to_string(capacity));
        }
        // Replaces the new record's default list, so the first character is not added to the names
        // that were loaded.
        out.emplace();
        for (int64_t i = 0; i < names; ++i) {
            Graph::Value entry = array->At(i);
            const auto* text = StringOf(entry);
            // A null inside the counted part is an error, although nulls after it are normal
            // padding.
            if (!text) {
                return Fail("member '" + std::string(name) + "' holds " + Describe(graph_, entry) +
                            " at index " + std::to_string(i) + ", not a name");
            }
            out->push_back(text->text);
        }
        return true;
    }

  private:
    const Graph& graph_;
    const Graph::ClassObject& record_;
    std::string& error_;

    const Graph::StringObject* StringOf(const Graph::Value& value) const {
        const Graph::Object* object = graph_.Resolve(value);
        return object ? std::get_if<Graph::StringObject>(object) : nullptr;
    }

    // Returns false in every case, so that a caller can set the error and leave in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Wrong(std::string_view name, const Graph::Value& value, const std::string& wanted) {
        return Fail("member '" + std::string(name) + "' holds " + Describe(graph_, value) +
                    ", not " + wanted);
    }
};

// The class name without its namespace.
std::string_view ShortName(std::string_view name) {
    // "Some.Space.PlayerData" gives "PlayerData"; a name without a dot comes back whole.
    size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

// Repairs the record in place and returns the same object. The owned list is settled before the
// current character, because Owns consults that list and a record with a null or empty one would
// otherwise lose a valid choice of the first character.
PlayerData& SaveSystem::ValidPlayerData(PlayerData& newPlayerData) {
    const std::string firstCharacter(Data::CharacterNames[0]);
    if (!newPlayerData.ownedCharacters) newPlayerData.ownedCharacters.emplace();
    std::vector<std::string>& owned = *newPlayerData.ownedCharacters;
    if (owned.empty()) owned.push_back(firstCharacter);
    // A name that is no character would name no model and no shop slot: it counts as not owned.
    const std::optional<std::string>& current = newPlayerData.currentCharacter;
    if (!current || !newPlayerData.Owns(*current)) newPlayerData.currentCharacter = firstCharacter;
    // Levels start at 1, so both 0 and -3 become 1, while diamonds and the best score may be 0.
    if (newPlayerData.currentLevel <= 0) newPlayerData.currentLevel = 1;
    if (newPlayerData.currentDiamond < 0) newPlayerData.currentDiamond = 0;
    if (newPlayerData.bestScore < 0) newPlayerData.bestScore = 0;
    return newPlayerData;
}

std::optional<std::string> SaveSystem::SavePath(std::string& error) {
    std::optional<std::string> folder = Storage::DataFolder(error);
    if (!folder) return std::nullopt;
    return *folder + "/" + std::string(FileName);
}

std::vector<uint8_t> SaveSystem::Encode(const PlayerData& data) {
    NrbfWriter w;
    // The root's id is taken before anything is written, since the header has to name it.
    int32_t root = w.NewId();
    w.Header(root);
    int32_t library = w.NewId();
    w.Library(library, LibraryName);
    w.ClassWithMembersAndTypes(root, ClassName, RecordMembers, library);
    if (data.currentCharacter) {
        w.SharedString(*data.currentCharacter);
    } else {
        w.Null();
    }
    int32_t list = 0;
    if (data.ownedCharacters) {
        // The id is reserved now and the list itself follows after the record's last member; here
        // the record holds only a forward reference.
        list = w.NewId();
        w.Reference(list);
    } else {
        w.Null();
    }
    w.Int32(data.currentLevel);
    w.Int64(data.currentDiamond);
    w.Int32(data.bestScore);
    w.Boolean(data.noAds);
    w.Boolean(data.audioOn);
    // A null list was written as a null member above, so no object may follow for it.
    if (data.ownedCharacters) {
        const std::vector<std::string>& names = *data.ownedCharacters;
        int32_t count = int32_t(names.size());
        int32_t capacity = ListCapacity(names.size());
        w.SystemClassWithMembersAndTypes(list, NrbfStringListClassName, ListMembers);
        int32_t items = w.NewId();
        w.Reference(items);
        w.Int32(count);
        w.Int32(count);
        w.ArraySingleString(items, capacity);
        for (const std::string& name : names) w.SharedString(name);
        // The array declared its full capacity, so the unused places must be filled: 5 names in
        // room for 8 need 3 nulls.
        w.Nulls(capacity - count);
    }
    w.End();
    return w.bytes();
}

std::optional<PlayerData> SaveSystem::Decode(std::span<const uint8_t> bytes, std::string& error) {
    std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
    if (!graph) return std::nullopt;
    const auto* record = std::get_if<NrbfGraph::ClassObject>(graph->Root());
    // Only the last part of the class name is compared, so a record written under some namespace
    // is accepted too.
    if (!record || ShortName(record->layout->name) != ClassName) {
        error = "the root object is " + Describe(*graph, NrbfGraph::Reference{graph->rootId}) +
                ", not a PlayerData record";
        return std::nullopt;
    }
    // Starting from a new record gives each member that the stream lacks its default value.
    PlayerData data;
    RecordReader read(*graph, *record, error);
    // The chain stops at the first member that fails, so the error describes that one, and the
    // partly filled record is dropped.
    bool ok = read.Text("currentCharacter", data.currentCharacter) &&
              read.List("ownedCharacters", data.ownedCharacters) &&
              read.Number("currentLevel", NrbfPrimitiveType::Int32, data.currentLevel) &&
              read.Number("currentDiamond", NrbfPrimitiveType::Int64, data.currentDiamond) &&
              read.Number("bestScore", NrbfPrimitiveType::Int32, data.bestScore) &&
              read.Number("noAds", NrbfPrimitiveType::Boolean, data.noAds) &&
              read.Number("audioOn", NrbfPrimitiveType::Boolean, data.audioOn);
    if (!ok) return std::nullopt;
    // The reference returned is to the local record, which is copied into the result before it
    // goes out of scope.
    return ValidPlayerData(data);
}
