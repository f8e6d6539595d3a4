/*
 * Parses a byte stream into an NrbfGraph in one forward pass, then checks the graph as a whole. A
 * stack of frames holds the classes and arrays whose values are still arriving: with the stack
 * empty a top-level record is read, otherwise the next slot of the innermost frame. Each object
 * enters the graph as soon as its head is known, and its owner keeps only its id. References and
 * library ids may point forward, so they are collected on the way and checked after the end
 * record. The first fault stops the parse and leaves one message in the caller's error string.
 */
#include "NrbfReader.h"

#include <limits>
#include <utility>

namespace {

using Graph = NrbfGraph;

// What a value slot takes: a class member's declared type, or an array's element type.
struct SlotType {
    // The defaults matter: TypeOfSlot returns a default SlotType for members of classes written
    // without types, which lets them take anything but a bare primitive.
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
};

// A class or array still waiting for values. Map nodes never move, so the pointers hold.
struct Frame {
    // Exactly one of `object` and `array` is set, and it tells the two kinds of frame apart.
    // `next` is the slot to be filled next and `count` the number of slots; the frame is finished
    // when they are equal.
    int32_t id = 0;
    Graph::ClassObject* object = nullptr;  // else `array`
    Graph::ArrayObject* array = nullptr;
    int64_t next = 0;
    int64_t count = 0;
};

// A reference is checked once the whole stream is read, since it may point forward.
struct PendingReference {
    // `slot`, `owner` and `index` are copied from the frame, which is gone by the time the
    // reference is checked. `offset` is kept because recordStart_ will have moved on, and `member`
    // tells SlotName whether `index` counts class members or array slots.
    int32_t target = 0;
    SlotType slot;
    size_t offset = 0;
    int32_t owner = 0;
    int64_t index = 0;
    bool member = false;
};

// Guards the cast to NrbfPrimitiveType: 0, 4 and everything above 16 are refused, so the switches
// over the type only meet declared codes.
bool ValidPrimitiveCode(uint8_t code) {
    return (code >= 1 && code <= 3) || (code >= 5 && code <= 16);
}

// Bytes a value of the type takes at least (Char and Decimal are variable).
size_t MinimumSize(NrbfPrimitiveType type) {
    // For the types of fixed width this is also the exact size, and ReadPrimitive relies on that.
    // A Decimal is a length-prefixed string and a Char a UTF-8 sequence, so neither can take less
    // than one byte.
    switch (type) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// Tells ReadPrimitive which values to widen with their sign. That step applies only below 8 bytes,
// so the answer for the 8-byte types changes nothing there.
bool IsSigned(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::SByte:
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return true;
        default:
            return false;
    }
}

// Length of the UTF-8 sequence starting at `at`, 0 when it is not a valid one (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8SequenceLength(std::span<const uint8_t> text, size_t at, uint32_t& codePoint) {
    // The caller must make sure that `at` lies inside the text; only the bytes after the first are
    // checked against the end here.
    uint8_t b0 = text[at];
    size_t length = 0;
    uint32_t minimum = 0;
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // `minimum` is the smallest code point that needs this many bytes. C0 80 decodes to 0,
        // which is below 0x80, so it is refused as overlong.
        length = 2, minimum = 0x80, codePoint = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    // Each following byte must look like 10xxxxxx and adds six bits. E2 82 AC starts with 0x02,
    // becomes 0x82 and then 0x20AC, which passes the three-byte minimum of 0x800.
    for (size_t i = 1; i < length; ++i) {
        uint8_t b = text[at + i];
        if ((b & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

// An empty text is valid. Each accepted sequence is at least one byte long, so the loop moves
// forward until the end or the first bad sequence.
bool ValidUtf8(std::span<const uint8_t> text) {
    uint32_t codePoint = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = Utf8SequenceLength(text, at, codePoint);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

const char* KindName(const Graph::Object& object) {
    if (std::holds_alternative<Graph::StringObject>(object)) return "a string";
    if (std::holds_alternative<Graph::ClassObject>(object)) return "a class record";
    return "an array";
}

const char* SlotTypeName(NrbfBinaryType type) {
    switch (type) {
        case NrbfBinaryType::Primitive:
            return "a primitive";
        case NrbfBinaryType::String:
            return "a string";
        case NrbfBinaryType::Object:
            return "any object";
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            return "a class record";
        case NrbfBinaryType::ObjectArray:
            return "an object array";
        case NrbfBinaryType::StringArray:
            return "a string array";
        case NrbfBinaryType::PrimitiveArray:
            return "a primitive array";
    }
    return "?";
}

// Compares kinds, not names: a class slot takes any class record, and an object array slot takes
// any array. Only string and primitive arrays are told apart by their element type. Used at once
// for an object written inline and at the end for a reference.
bool Fits(SlotType slot, const Graph::Object& object) {
    switch (slot.binaryType) {
        case NrbfBinaryType::Object:
            return true;
        case NrbfBinaryType::String:
            return std::holds_alternative<Graph::StringObject>(object);
        case NrbfBinaryType::SystemClass:
        case NrbfBinaryType::Class:
            return std::holds_alternative<Graph::ClassObject>(object);
        case NrbfBinaryType::ObjectArray:
            return std::holds_alternative<Graph::ArrayObject>(object);
        case NrbfBinaryType::StringArray: {
            const auto* array = std::get_if<Graph::ArrayObject>(&object);
            return array && array->elementType == NrbfBinaryType::String;
        }
        case NrbfBinaryType::PrimitiveArray: {
            const auto* array = std::get_if<Graph::ArrayObject>(&object);
            return array && array->elementType == NrbfBinaryType::Primitive &&
                   array->primitiveType == slot.primitiveType;
        }
        case NrbfBinaryType::Primitive:
            return false;
    }
    return false;
}

// Serves one Run only: the position, the record count and the graph are never reset, and the graph
// is moved out at the end. The reading methods return false once a message is set, and callers
// pass that straight up.
class Parser {
  public:
    Parser(std::span<const uint8_t> bytes, std::string& error) : bytes_(bytes), error_(error) {}

    // Each turn of the loop reads one top-level record or one slot, then drops whatever frames
    // that completed. Nested objects become frames on stack_ instead of recursive calls, so deep
    // nesting does not use up the call stack.
    std::optional<Graph> Run() {
        if (bytes_.size() > NrbfReader::MaxBytes) {
            FailGraph("the stream is " + std::to_string(bytes_.size()) +
                      " bytes, more than the limit of " + std::to_string(NrbfReader::MaxBytes));
            return std::nullopt;
        }
        if (!ReadHeader()) return std::nullopt;
        bool ended = false;
        while (!ended) {
            if (stack_.empty()) {
                if (!ReadTopLevelRecord(ended)) return std::nullopt;
            } else if (!ReadSlot()) {
                return std::nullopt;
            }
            PopFinishedFrames();
        }
        if (!CheckGraph()) return std::nullopt;
        return std::move(graph_);
    }

  private:
    std::span<const uint8_t> bytes_;
    std::string& error_;
    // The next unread byte. Lengths are checked before it moves, so it never passes the end and
    // the subtraction in Left cannot wrap.
    size_t at_ = 0;
    // Where the current record began, or the current bare primitive in a class member. Fail
    // reports this offset, so a fault deep inside a record points at the record's first byte.
    size_t recordStart_ = 0;
    // Counts the header, every record and every primitive value, including each element of a
    // primitive array, against MaxRecords.
    size_t records_ = 0;
    Graph graph_;
    // The innermost unfinished object is at the back. Frames below it may already be full, because
    // an owner's slot is stored before the child's own values are read.
    std::vector<Frame> stack_;
    // Only references written as records land here. An object written inline is checked against
    // its slot in ReadSlot.
    std::vector<PendingReference> references_;
    // Libraries named by class records, checked at the end: (library id, offset of the record).
    std::vector<std::pair<int32_t, size_t>> libraryUses_;

    bool Fail(const std::string& message) { return FailAt(recordStart_, message); }
    bool FailAt(size_t offset, const std::string& message) {
        error_ = "byte " + std::to_string(offset) + ": " + message;
        return false;
    }
    // For faults of the stream as a whole rather than of one record.
    bool FailGraph(const std::string& message) {
        error_ = message;
        return false;
    }

    size_t Left() const { return bytes_.size() - at_; }

    // Compares with the bytes left instead of adding to at_, so a huge `n` cannot overflow. The
    // message gives the end of the stream as its offset, not the start of the record.
    bool Need(size_t n) {
        if (Left() >= n) return true;
        return FailAt(bytes_.size(), "the stream ends inside a record");
    }

    bool ReadU8(uint8_t& out) {
        if (!Need(1)) return false;
        out = bytes_[at_++];
        return true;
    }

    // Little-endian: the bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. `size` must not exceed
    // 8, or the shift would leave the 64 bits.
    bool ReadUnsigned(size_t size, uint64_t& out) {
        if (!Need(size)) return false;
        out = 0;
        for (size_t i = 0; i < size; ++i) out |= uint64_t(bytes_[at_ + i]) << (8 * i);
        at_ += size;
        return true;
    }

    bool ReadI32(int32_t& out) {
        uint64_t raw = 0;
        if (!ReadUnsigned(4, raw)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }

    bool ReadCount(const char* what, int32_t& out) {
        if (!ReadI32(out)) return false;
        if (out < 0) return Fail(std::string(what) + " is negative (" + std::to_string(out) + ")");
        return true;
    }

    // The length comes in groups of seven bits, lowest first, with the high bit set while more
    // follow. AC 02 gives 0x2C | (2 << 7) = 300 bytes of text.
    bool ReadString(std::string& out) {
        uint32_t length = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t b = 0;
            if (!ReadU8(b)) return false;
            // The fifth byte holds the top bits of a 31-bit length only.
            if (i == 4 && b > 0x07) return Fail("a string length is malformed");
            length |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Both the limit and the bytes left are checked before anything is copied, so a false
        // length cannot cause a large allocation.
        if (length > NrbfReader::MaxStringBytes) {
            return Fail("a string of " + std::to_string(length) +
                        " bytes is longer than the limit of " +
                        std::to_string(NrbfReader::MaxStringBytes));
        }
        if (!Need(length)) return false;
        std::span<const uint8_t> text = bytes_.subspan(at_, length);
        if (!ValidUtf8(text)) return Fail("a string is not valid UTF-8");
        out.assign(reinterpret_cast<const char*>(text.data()), text.size());
        at_ += length;
        return true;
    }

    bool ReadPrimitiveCode(NrbfPrimitiveType& out) {
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (!ValidPrimitiveCode(code)) {
            return Fail("primitive type " + std::to_string(code) + " is not a value type");
        }
        out = static_cast<NrbfPrimitiveType>(code);
        return true;
    }

    // Expects a fresh `out`: a Decimal fills only `text` and leaves `bits` at 0, while every other
    // type fills only `bits`.
    bool ReadPrimitive(NrbfPrimitiveType type, Graph::Primitive& out) {
        out.type = type;
        if (type == NrbfPrimitiveType::Decimal) return ReadString(out.text);
        if (type == NrbfPrimitiveType::Char) {
            // Utf8SequenceLength reads its first byte unchecked, so there must be one. The
            // sequence may take one to four bytes, and only the decoded code point is kept.
            if (!Need(1)) return false;
            uint32_t codePoint = 0;
            size_t length = Utf8SequenceLength(bytes_, at_, codePoint);
            if (length == 0) return Fail("a char is not valid UTF-8");
            at_ += length;
            out.bits = codePoint;
            return true;
        }
        size_t size = MinimumSize(type);
        if (!ReadUnsigned(size, out.bits)) return false;
        // Copies the sign into the upper bits, so that `bits` can be read as a 64-bit integer. An
        // Int16 of FE FF reads as 0xFFFE, its bit 15 is set, and the result is 0xFFFFFFFFFFFFFFFE,
        // or -2. The test for less than 8 bytes also avoids a shift by 64, which is undefined.
        if (IsSigned(type) && size < 8 && (out.bits >> (8 * size - 1)) != 0) {
            out.bits |= ~uint64_t(0) << (8 * size);
        }
        return true;
    }

    bool CountRecord() {
        if (++records_ <= NrbfReader::MaxRecords) return true;
        return Fail("more than " + std::to_string(NrbfReader::MaxRecords) + " records");
    }

    // Starts a new record for error offsets and counts it. Codes 0 to 17 pass, even those that
    // make no sense at the current place; ReadSlot and ReadTopLevelRecord refuse these, since only
    // they know the context.
    bool ReadRecordType(NrbfRecordType& out) {
        recordStart_ = at_;
        if (Left() == 0) return FailAt(at_, "the stream ends before its end record");
        uint8_t code = bytes_[at_++];
        if (!CountRecord()) return false;
        out = static_cast<NrbfRecordType>(code);
        switch (out) {
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn:
                return Fail("remoting record type " + std::to_string(code) + " is not supported");
            default:
                if (code <= 17) return true;
                return Fail("unknown record type " + std::to_string(code));
        }
    }

    // Stores the root id without looking it up, since no object exists yet; CheckGraph does that
    // at the end. The header does not pass through ReadRecordType, so it is counted here by hand.
    bool ReadHeader() {
        recordStart_ = 0;
        if (bytes_.empty()) return FailAt(0, "the stream is empty");
        uint8_t code = bytes_[at_++];
        if (code != uint8_t(NrbfRecordType::SerializedStreamHeader)) {
            return Fail("not an MS-NRBF stream: it opens with record type " + std::to_string(code));
        }
        records_ = 1;
        int32_t major = 0, minor = 0;
        if (!ReadI32(graph_.rootId) || !ReadI32(graph_.headerId) || !ReadI32(major) ||
            !ReadI32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not 1.0");
        }
        return true;
    }

    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        if (!ReadI32(id) || !ReadString(name)) return false;
        if (!graph_.libraries.emplace(id, std::move(name)).second) {
            return Fail("library id " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    // Adds an object; `at` gets its place in the graph.
    bool Define(int32_t id, Graph::Object object, Graph::Object*& at) {
        // Ids are unique across the stream, and neither a duplicate nor 0 gets in. The object is
        // placed before its values arrive, so the pointer handed back is what the frame fills
        // through.
        if (id == 0) return Fail("object id 0 is not allowed");
        auto [it, added] = graph_.objects.emplace(id, std::move(object));
        if (!added) return Fail("object id " + std::to_string(id) + " is defined twice");
        at = &it->second;
        return true;
    }

    bool ReadClassInfo(int32_t& id, Graph::ClassLayout& layout) {
        int32_t count = 0;
        if (!ReadI32(id) || !ReadString(layout.name) || !ReadCount("a member count", count)) {
            return false;
        }
        // Every member name takes a byte at least.
        if (size_t(count) > Left()) {
            return Fail("class '" + layout.name + "' claims " + std::to_string(count) +
                        " members, more than the bytes left");
        }
        for (int32_t i = 0; i < count; ++i) {
            NrbfMember member;
            if (!ReadString(member.name)) return false;
            layout.members.push_back(std::move(member));
        }
        return true;
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name with a
    // library id. The other types have nothing more, and their fields keep their defaults. The
    // library may be defined later in the stream, so its id is only noted here.
    bool ReadTypeInfo(NrbfBinaryType type, NrbfPrimitiveType& primitive, std::string& className,
                      int32_t& libraryId) {
        switch (type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                return ReadPrimitiveCode(primitive);
            case NrbfBinaryType::SystemClass:
                return ReadString(className);
            case NrbfBinaryType::Class:
                if (!ReadString(className) || !ReadI32(libraryId)) return false;
                libraryUses_.emplace_back(libraryId, recordStart_);
                return true;
            default:
                return true;
        }
    }

    bool ReadBinaryType(NrbfBinaryType& out) {
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (code > uint8_t(NrbfBinaryType::PrimitiveArray)) {
            return Fail("unknown member type " + std::to_string(code));
        }
        out = static_cast<NrbfBinaryType>(code);
        return true;
    }

    // Two passes, because the stream lists the type codes of all members first and their details
    // afterwards. For an Int32 and a String member the bytes are 0, 1 and then 8, not 0, 8, 1.
    bool ReadMemberTypes(Graph::ClassLayout& layout) {
        for (NrbfMember& member : layout.members) {
            if (!ReadBinaryType(member.binaryType)) return false;
        }
        for (NrbfMember& member : layout.members) {
            if (!ReadTypeInfo(member.binaryType, member.primitiveType, member.className,
                              member.libraryId)) {
                return false;
            }
        }
        return true;
    }

    bool ReadClassRecord(NrbfRecordType type, Graph::Object*& at, int32_t& id) {
        std::shared_ptr<const Graph::ClassLayout> shared;
        if (type == NrbfRecordType::ClassWithId) {
            int32_t layoutId = 0;
            if (!ReadI32(id) || !ReadI32(layoutId)) return false;
            // The layout must already have been read, unlike a reference, which may point forward:
            // without it the number and types of the values that follow are unknown. The record's
            // own id is not defined yet, so it cannot name itself.
            const Graph::Object* earlier = graph_.Find(layoutId);
            const auto* model = earlier ? std::get_if<Graph::ClassObject>(earlier) : nullptr;
            if (!model) {
                return Fail("class record " + std::to_string(id) + " reuses the layout of id " +
                            std::to_string(layoutId) + ", which is not an earlier class record");
            }
            shared = model->layout;
        } else {
            auto layout = std::make_shared<Graph::ClassLayout>();
            layout->system = type == NrbfRecordType::SystemClassWithMembers ||
                             type == NrbfRecordType::SystemClassWithMembersAndTypes;
            layout->typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                            type == NrbfRecordType::ClassWithMembersAndTypes;
            if (!ReadClassInfo(id, *layout)) return false;
            if (layout->typed && !ReadMemberTypes(*layout)) return false;
            // The library id stands after the member types, so it can be read only here. A class
            // of the system kind has none and keeps 0.
            if (!layout->system) {
                if (!ReadI32(layout->libraryId)) return false;
                libraryUses_.emplace_back(layout->libraryId, recordStart_);
            }
            shared = std::move(layout);
        }
        // Taken before `shared` is moved into the graph, after which it is empty. A class without
        // members is complete once defined and gets no frame.
        size_t count = shared->members.size();
        if (!Define(id, Graph::ClassObject{std::move(shared), {}}, at)) return false;
        if (count > 0) {
            stack_.push_back(
                Frame{id, &std::get<Graph::ClassObject>(*at), nullptr, 0, int64_t(count)});
        }
        return true;
    }

    bool ReadPrimitiveElements(Graph::ArrayObject& array) {
        // Tests the smallest possible size before reading: 1000 Int32 values need 4000 bytes. The
        // length is below 2^31 and the size at most 8, so the product cannot overflow. Char and
        // Decimal elements may still run out later, and their own reads catch that.
        if (uint64_t(array.length) * MinimumSize(array.primitiveType) > Left()) {
            return Fail("an array of " + std::to_string(array.length) + " " +
                        std::string(NrbfPrimitiveTypeName(array.primitiveType)) +
                        " values is longer than the bytes left");
        }
        for (int64_t i = 0; i < array.length; ++i) {
            Graph::Primitive value;
            // Every element counts towards the record limit and gets an entry, as primitive slots
            // are never null.
            if (!CountRecord() || !ReadPrimitive(array.primitiveType, value)) return false;
            array.entries.emplace_back(i, std::move(value));
        }
        return true;
    }

    bool ReadBinaryArrayShape(Graph::ArrayObject& array) {
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadU8(shape) || !ReadI32(rank)) return false;
        if (shape > 5) return Fail("unknown array shape " + std::to_string(shape));
        if (rank < 1 || rank > 32)
            return Fail("array rank " + std::to_string(rank) + " is not 1 to 32");
        // The product of all dimensions: lengths 2 and 3 make 6 slots, and one zero length makes
        // the array empty. Both factors stay below 2^31 at each step, so the 64-bit product cannot
        // overflow before the test sees it.
        array.length = 1;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length = 0;
            if (!ReadCount("an array length", length)) return false;
            array.lengths.push_back(length);
            array.length *= length;
            if (array.length > std::numeric_limits<int32_t>::max()) {
                return Fail("an array of more than 2^31 - 1 slots");
            }
        }
        // The three offset shapes carry lower bounds.
        if (shape >= 3) {
            for (int32_t i = 0; i < rank; ++i) {
                int32_t bound = 0;
                if (!ReadI32(bound)) return false;
                array.lowerBounds.push_back(bound);
            }
        }
        if (!ReadBinaryType(array.elementType)) return false;
        return ReadTypeInfo(array.elementType, array.primitiveType, array.elementClassName,
                            array.elementLibraryId);
    }

    bool ReadArrayRecord(NrbfRecordType type, Graph::Object*& at, int32_t& id) {
        Graph::ArrayObject array;
        if (!ReadI32(id)) return false;
        if (type == NrbfRecordType::BinaryArray) {
            if (!ReadBinaryArrayShape(array)) return false;
        } else {
            // The single-dimension records carry only a length, plus a primitive code for
            // primitive arrays. An ArraySingleObject keeps the default element type, Object.
            int32_t length = 0;
            if (!ReadCount("an array length", length)) return false;
            array.lengths.push_back(length);
            array.length = length;
            if (type == NrbfRecordType::ArraySingleString) {
                array.elementType = NrbfBinaryType::String;
            } else if (type == NrbfRecordType::ArraySinglePrimitive) {
                array.elementType = NrbfBinaryType::Primitive;
                if (!ReadPrimitiveCode(array.primitiveType)) return false;
            }
        }
        if (!Define(id, std::move(array), at)) return false;
        // The frame must point at the array inside the graph, not at the local one that was moved
        // from. Primitive elements stand bare in the stream and are read in one go; other elements
        // are records of their own and go through a frame.
        auto& placed = std::get<Graph::ArrayObject>(*at);
        if (placed.elementType == NrbfBinaryType::Primitive) return ReadPrimitiveElements(placed);
        if (placed.length > 0) stack_.push_back(Frame{id, nullptr, &placed, 0, placed.length});
        return true;
    }

    // Reads an object record (class, string or array); `at` is null for any other record.
    bool ReadObjectRecord(NrbfRecordType type, Graph::Object*& at, int32_t& id) {
        at = nullptr;
        switch (type) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                return ReadClassRecord(type, at, id);
            case NrbfRecordType::BinaryObjectString: {
                Graph::StringObject text;
                // The order is that of the stream, and Define comes last, so a string with a fault
                // in its text never enters the graph.
                return ReadI32(id) && ReadString(text.text) && Define(id, std::move(text), at);
            }
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return ReadArrayRecord(type, at, id);
            // Nulls, references and typed primitives end here when they stand at top level. Inside
            // an object ReadSlot handles them before it calls this method.
            default:
                return Fail("a value record (type " + std::to_string(int(type)) +
                            ") outside any object");
        }
    }

    bool ReadTopLevelRecord(bool& ended) {
        NrbfRecordType type{};
        if (!ReadRecordType(type)) return false;
        // The end record counts only here, with no frame open. While an object still lacks values,
        // ReadSlot refuses it.
        if (type == NrbfRecordType::MessageEnd) {
            ended = true;
            return true;
        }
        if (type == NrbfRecordType::BinaryLibrary) return ReadLibrary();
        if (type == NrbfRecordType::SerializedStreamHeader) return Fail("a second stream header");
        Graph::Object* at = nullptr;
        int32_t id = 0;
        return ReadObjectRecord(type, at, id);
    }

    // Needs a slot that is still open, since `next` indexes the members. Arrays of primitives
    // never get a frame, so the Primitive type comes only from typed class members.
    SlotType TypeOfSlot(const Frame& frame) const {
        if (frame.array) return {frame.array->elementType, frame.array->primitiveType};
        const NrbfMember& member = frame.object->layout->members[size_t(frame.next)];
        if (!frame.object->layout->typed) return {};
        return {member.binaryType, member.primitiveType};
    }

    // The owner is looked up without a check: it was defined before any of its slots was read.
    std::string SlotName(int32_t owner, int64_t index, bool member) const {
        if (!member) return "slot " + std::to_string(index) + " of array " + std::to_string(owner);
        const auto& object = std::get<Graph::ClassObject>(*graph_.Find(owner));
        return "member '" + object.layout->members[size_t(index)].name + "' of object " +
               std::to_string(owner);
    }

    std::string SlotName(const Frame& frame) const {
        return SlotName(frame.id, frame.next, frame.object != nullptr);
    }

    // A class stores its nulls too, because values[i] must belong to members[i]. An array leaves
    // them out and records the slot number instead. As `next` only grows, the entries stay in slot
    // order, which the binary search in ArrayObject::At depends on.
    void Store(Frame& frame, Graph::Value value) {
        if (frame.object) {
            frame.object->values.push_back(std::move(value));
        } else if (!std::holds_alternative<Graph::Null>(value)) {
            frame.array->entries.emplace_back(frame.next, std::move(value));
        }
        ++frame.next;
    }

    bool StoreNulls(Frame& frame, int32_t count) {
        if (frame.object) {
            // Class members take nulls one at a time, though a run record with a count of 1 passes
            // as well.
            if (count != 1)
                return Fail("a null run among the members of object " + std::to_string(frame.id));
            Store(frame, Graph::Null{});
            return true;
        }
        // An array of 5 with 2 slots filled has 3 left, so a run of 4 fails. A run of 0 fails too,
        // as it would fill nothing.
        if (count < 1 || count > frame.count - frame.next) {
            return Fail("a run of " + std::to_string(count) + " nulls where array " +
                        std::to_string(frame.id) + " has " +
                        std::to_string(frame.count - frame.next) + " slots left");
        }
        // Moving the index is all it takes: the skipped slots have no entries, and At reports them
        // as Null. A run of a million costs the same as a run of one.
        frame.next += count;
        return true;
    }

    bool ReadSlot() {
        Frame& frame = stack_.back();
        SlotType slot = TypeOfSlot(frame);
        // A member declared as primitive has no record header, only its bytes. The record start
        // and the count are therefore set here, which ReadRecordType does for everything else.
        if (slot.binaryType == NrbfBinaryType::Primitive) {
            recordStart_ = at_;
            Graph::Primitive value;
            if (!CountRecord() || !ReadPrimitive(slot.primitiveType, value)) return false;
            Store(frame, std::move(value));
            return true;
        }
        NrbfRecordType type{};
        if (!ReadRecordType(type)) return false;
        switch (type) {
            case NrbfRecordType::BinaryLibrary:
                // A library fills no slot: `next` stays where it is, and the next turn of the loop
                // reads the same slot again.
                return ReadLibrary();
            case NrbfRecordType::ObjectNull:
                return StoreNulls(frame, 1);
            case NrbfRecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                return ReadU8(count) && StoreNulls(frame, count);
            }
            case NrbfRecordType::ObjectNullMultiple: {
                int32_t count = 0;
                return ReadI32(count) && StoreNulls(frame, count);
            }
            case NrbfRecordType::MemberReference: {
                int32_t target = 0;
                if (!ReadI32(target)) return false;
                references_.push_back(PendingReference{target, slot, recordStart_, frame.id,
                                                       frame.next, frame.object != nullptr});
                // The id is stored before anyone knows whether it exists. CheckReferences settles
                // that before the graph is handed out.
                Store(frame, Graph::Reference{target});
                return true;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                Graph::Primitive value;
                NrbfPrimitiveType primitive{};
                if (!ReadPrimitiveCode(primitive) || !ReadPrimitive(primitive, value)) return false;
                // A primitive that carries its own type fits only a slot open to any object; a
                // member declared as a primitive never gets this far.
                if (slot.binaryType != NrbfBinaryType::Object) {
                    return Fail("a primitive value where " + SlotName(frame) + " takes " +
                                SlotTypeName(slot.binaryType));
                }
                Store(frame, std::move(value));
                return true;
            }
            case NrbfRecordType::MessageEnd:
                return Fail("the end record comes while " + SlotName(frame) + " is still unread");
            case NrbfRecordType::SerializedStreamHeader:
                return Fail("a second stream header");
            default:
                break;
        }
        // The frame may move once the new object pushes its own.
        size_t depth = stack_.size() - 1;
        Graph::Object* at = nullptr;
        int32_t id = 0;
        if (!ReadObjectRecord(type, at, id)) return false;
        // The index still names the owner, because reading an object record pushes at most one
        // frame and pops none.
        Frame& owner = stack_[depth];
        // The kind and element type are known from the record's head, so a misfit is reported
        // before the values of a nested class or object array are read.
        if (!Fits(slot, *at)) {
            return Fail(std::string(KindName(*at)) + " where " + SlotName(owner) + " takes " +
                        SlotTypeName(slot.binaryType));
        }
        // The owner moves on to its next slot now, while the new object may still be waiting for
        // its values on top of it.
        Store(owner, Graph::Reference{id});
        return true;
    }

    // One value can finish several frames. If three arrays of one slot are nested, the two outer
    // ones are already full, and the last value of the innermost lets all three go.
    void PopFinishedFrames() {
        while (!stack_.empty() && stack_.back().next == stack_.back().count) stack_.pop_back();
    }

    // Runs after the end record, when every definition is in. Messages use the offset saved with
    // the reference, so they point at its record and not at the end of the stream.
    bool CheckReferences() {
        for (const PendingReference& ref : references_) {
            const Graph::Object* target = graph_.Find(ref.target);
            if (!target) {
                return FailAt(ref.offset, SlotName(ref.owner, ref.index, ref.member) +
                                              " refers to id " + std::to_string(ref.target) +
                                              (graph_.libraries.contains(ref.target)
                                                   ? ", which is a library"
                                                   : ", which the stream does not define"));
            }
            if (!Fits(ref.slot, *target)) {
                return FailAt(ref.offset, SlotName(ref.owner, ref.index, ref.member) +
                                              " refers to " + KindName(*target) + " (id " +
                                              std::to_string(ref.target) + ") but takes " +
                                              SlotTypeName(ref.slot.binaryType));
            }
        }
        return true;
    }

    bool CheckLibraries() {
        for (auto [id, offset] : libraryUses_) {
            if (!graph_.libraries.contains(id)) {
                return FailAt(offset,
                              "library id " + std::to_string(id) + " is named but never defined");
            }
        }
        return true;
    }

    // Lists the ids an object refers to, whether the objects stood inline or elsewhere. Strings
    // have none, and an id held twice is listed twice, which CheckAcyclic tolerates.
    static void Children(const Graph::Object& object, std::vector<int32_t>& out) {
        out.clear();
        auto add = [&out](const Graph::Value& value) {
            if (const auto* ref = std::get_if<Graph::Reference>(&value)) out.push_back(ref->id);
        };
        if (const auto* cls = std::get_if<Graph::ClassObject>(&object)) {
            for (const Graph::Value& value : cls->values) add(value);
        } else if (const auto* array = std::get_if<Graph::ArrayObject>(&object)) {
            for (const auto& entry : array->entries) add(entry.second);
        }
    }

    // Depth first with an explicit stack; an object met again while still open closes a cycle.
    bool CheckAcyclic() {
        enum : uint8_t { Unseen, Open, Done };
        // An id not met yet gets 0 from operator[], which is Unseen. Open means the object is on
        // the current path, and Done that everything below it has been walked.
        std::map<int32_t, uint8_t> state;
        struct Visit {
            int32_t id;
            std::vector<int32_t> children;
            size_t next = 0;
        };
        std::vector<Visit> path;
        // Starts from every object and not just the root, so a cycle that the root never reaches
        // is found as well.
        for (const auto& [start, object] : graph_.objects) {
            if (state[start] != Unseen) continue;
            path.push_back(Visit{start, {}, 0});
            Children(object, path.back().children);
            state[start] = Open;
            while (!path.empty()) {
                Visit& visit = path.back();
                if (visit.next == visit.children.size()) {
                    state[visit.id] = Done;
                    path.pop_back();
                    continue;
                }
                int32_t child = visit.children[visit.next++];
                uint8_t& seen = state[child];
                // If 1 refers to 2 and 2 back to 1, then 1 is still Open when it is met again, and
                // the walk fails. If 2 and 3 both refer to 4, then 4 is Done at the second meeting
                // and is skipped, so shared objects are allowed and walked once.
                if (seen == Open) {
                    return FailGraph("the references form a cycle through object " +
                                     std::to_string(child));
                }
                if (seen == Done) continue;
                seen = Open;
                // May move the whole path in memory, so `visit` must not be used after this. The
                // child's id was copied out and the visit's `next` advanced beforehand.
                path.push_back(Visit{child, {}, 0});
                // Find is dereferenced without a check, which holds only because CheckReferences
                // has already passed.
                Children(*graph_.Find(child), path.back().children);
            }
        }
        return true;
    }

    bool CheckGraph() {
        if (!graph_.Root()) {
            return FailGraph("the header names root id " + std::to_string(graph_.rootId) +
                             ", which the stream does not define");
        }
        // The order matters: CheckAcyclic needs every reference to lead to an object, and && stops
        // at the first check that fails.
        return CheckReferences() && CheckLibraries() && CheckAcyclic();
    }
};

}  // namespace

// `error` is emptied first, so it stays empty on success and holds a message whenever nullopt
// comes back. No partly read graph is ever returned.
std::optional<NrbfGraph> NrbfReader::Read(std::span<const uint8_t> bytes, std::string& error) {
    error.clear();
    return Parser(bytes, error).Run();
}
