/*
 * Builds a stream by appending to one byte vector; calls chain because the methods return the
 * builder, and their order is the order in the stream. Ids, counts and the sequence of records are
 * taken as given, which is what lets a test produce a broken stream.
 */
#pragma once
// Hand-made MS-NRBF bytes for tests, including the malformed ones no writer would produce.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

class StreamBuilder {
  public:
    StreamBuilder& Byte(uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    StreamBuilder& Bytes(std::initializer_list<uint8_t> list) {
        bytes.insert(bytes.end(), list);
        return *this;
    }
    StreamBuilder& Int(int32_t v) { return Little(uint32_t(v), 4); }
    StreamBuilder& Long(int64_t v) { return Little(uint64_t(v), 8); }
    // Low byte first: Little(0x0102, 4) appends 02 01 00 00. Negative numbers arrive already
    // converted to unsigned, so Int(-1) gives four FF bytes. `size` may be at most 8, as a larger
    // shift is undefined.
    StreamBuilder& Little(uint64_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // A length-prefixed string: the 7-bit length, then the bytes as given.
    StreamBuilder& Text(std::string_view s) {
        uint64_t n = s.size();
        // The body runs at least once, so an empty text still gets its length byte 0. A length of
        // 300 becomes AC 02.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(n ? b | 0x80 : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Record(NrbfRecordType t) { return Byte(uint8_t(t)); }
    StreamBuilder& Header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
        return Record(NrbfRecordType::SerializedStreamHeader)
            .Int(root)
            .Int(-1)
            .Int(major)
            .Int(minor);
    }
    StreamBuilder& Library(int32_t id, std::string_view name = "Lib") {
        return Record(NrbfRecordType::BinaryLibrary).Int(id).Text(name);
    }
    // A class record without member types: its values are records.
    StreamBuilder& Untyped(int32_t id, std::string_view name,
                           std::initializer_list<const char*> members, int32_t library) {
        Record(NrbfRecordType::ClassWithMembers).Int(id).Text(name).Int(int32_t(members.size()));
        for (const char* m : members) Text(m);
        return Int(library);
    }
    StreamBuilder& String(int32_t id, std::string_view text) {
        return Record(NrbfRecordType::BinaryObjectString).Int(id).Text(text);
    }
    StreamBuilder& Reference(int32_t id) { return Record(NrbfRecordType::MemberReference).Int(id); }
    StreamBuilder& Null() { return Record(NrbfRecordType::ObjectNull); }
    // Carries its own type byte, as a number must where a record is expected, for example after
    // Untyped.
    StreamBuilder& Int32Value(int32_t v) {
        return Record(NrbfRecordType::MemberPrimitiveTyped)
            .Byte(uint8_t(NrbfPrimitiveType::Int32))
            .Int(v);
    }
    StreamBuilder& End() { return Record(NrbfRecordType::MessageEnd); }

    std::vector<uint8_t> bytes;
};
