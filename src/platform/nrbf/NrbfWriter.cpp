/*
 * Appends each record to bytes_ as a type byte followed by its fields, integers low byte first and
 * text behind its length. Nothing is checked, reordered or patched later, so calls must come in
 * stream order: Header first, each class record directly followed by one value per member, End
 * last. Ids are written as given; only SharedString draws its own, from the same counter as NewId.
 */
#include "NrbfWriter.h"

// Shifting makes the result independent of the host's byte order: Little(258, 4) appends 2, 1, 0,
// 0. Bytes of value above size are dropped.
void NrbfWriter::Little(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(uint8_t(value >> (8 * i)));
}

// The length counts bytes, not characters, and goes out seven bits at a time, lowest first, with
// the top bit set while more follow: 300 becomes 0xAC 0x02. Testing at the loop's end gives empty
// text its single 0 byte.
void NrbfWriter::LengthPrefixed(std::string_view text) {
    uint64_t length = text.size();
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        bytes_.push_back(length ? b | 0x80 : b);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfWriter::Header(int32_t rootId) {
    Record(NrbfRecordType::SerializedStreamHeader);
    Little(uint32_t(rootId), 4);
    Little(uint32_t(-1), 4);
    Little(1, 4);
    Little(0, 4);
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
    Record(NrbfRecordType::BinaryLibrary);
    Little(uint32_t(id), 4);
    LengthPrefixed(name);
}

void NrbfWriter::Members(int32_t id, std::string_view name, std::span<const NrbfMember> members) {
    Little(uint32_t(id), 4);
    LengthPrefixed(name);
    Little(members.size(), 4);
    // The format stores members by column: every name, then every type byte, then the extra type
    // details, so the three loops can't be merged.
    for (const NrbfMember& m : members) LengthPrefixed(m.name);
    for (const NrbfMember& m : members) bytes_.push_back(uint8_t(m.binaryType));
    for (const NrbfMember& m : members) {
        switch (m.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                bytes_.push_back(uint8_t(m.primitiveType));
                break;
            case NrbfBinaryType::SystemClass:
                LengthPrefixed(m.className);
                break;
            case NrbfBinaryType::Class:
                LengthPrefixed(m.className);
                Little(uint32_t(m.libraryId), 4);
                break;
            // The remaining types carry no details, and a filler byte here would shift all that
            // follows.
            default:
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, std::string_view name,
                                          std::span<const NrbfMember> members, int32_t libraryId) {
    Record(NrbfRecordType::ClassWithMembersAndTypes);
    Members(id, name, members);
    // The library id stands after the member details, so Members leaves it to this caller.
    Little(uint32_t(libraryId), 4);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                                std::span<const NrbfMember> members) {
    Record(NrbfRecordType::SystemClassWithMembersAndTypes);
    Members(id, name, members);
}

void NrbfWriter::ArraySingleString(int32_t id, int32_t length) {
    Record(NrbfRecordType::ArraySingleString);
    Little(uint32_t(id), 4);
    Little(uint32_t(length), 4);
}

void NrbfWriter::String(int32_t id, std::string_view text) {
    Record(NrbfRecordType::BinaryObjectString);
    Little(uint32_t(id), 4);
    LengthPrefixed(text);
}

void NrbfWriter::SharedString(std::string_view text) {
    // Only texts that came through here are found; one written by String is not shared.
    auto it = strings_.find(text);
    if (it != strings_.end()) {
        Reference(it->second);
        return;
    }
    int32_t id = NewId();
    strings_.emplace(std::string(text), id);
    String(id, text);
}

void NrbfWriter::Reference(int32_t id) {
    Record(NrbfRecordType::MemberReference);
    Little(uint32_t(id), 4);
}

void NrbfWriter::Null() {
    Record(NrbfRecordType::ObjectNull);
}

void NrbfWriter::Nulls(int32_t count) {
    if (count == 1) {
        Null();
    } else if (count >= 2 && count <= 255) {
        Record(NrbfRecordType::ObjectNullMultiple256);
        bytes_.push_back(uint8_t(count));
    } else if (count > 255) {
        Record(NrbfRecordType::ObjectNullMultiple);
        Little(uint32_t(count), 4);
    }
}

void NrbfWriter::Int32(int32_t value) {
    Little(uint32_t(value), 4);
}

void NrbfWriter::Int64(int64_t value) {
    Little(uint64_t(value), 8);
}

void NrbfWriter::Boolean(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void NrbfWriter::End() {
    Record(NrbfRecordType::MessageEnd);
}
