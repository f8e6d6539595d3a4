#pragma once
// Writes an MS-NRBF stream record by record. The caller lays the records out (the writer does
// not know what it writes); values follow their class or array record in member or slot order.
// Ids come from NewId in the order they are asked for, so a caller that asks as it meets each
// object numbers them as the format's reference writer does.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

class NrbfWriter {
  public:
    int32_t NewId() { return ++lastId_; }

    // Header id -1, format version 1.0.
    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(int32_t id, std::string_view name,
                                  std::span<const NrbfMember> members, int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                        std::span<const NrbfMember> members);
    void ArraySingleString(int32_t id, int32_t length);
    void String(int32_t id, std::string_view text);
    // The first time a text is given, a string record with a new id; after that a reference to
    // that record.
    void SharedString(std::string_view text);
    void Reference(int32_t id);
    void Null();
    // A run of null array slots in the shortest form: ObjectNull for one, ObjectNullMultiple256
    // up to 255, ObjectNullMultiple beyond. Nothing for 0.
    void Nulls(int32_t count);
    // Values of primitive members, raw as typed members take them.
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Boolean(bool value);
    void End();

    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    void Record(NrbfRecordType type) { bytes_.push_back(uint8_t(type)); }
    void Little(uint64_t value, int size);
    void LengthPrefixed(std::string_view text);
    void Members(int32_t id, std::string_view name, std::span<const NrbfMember> members);

    std::vector<uint8_t> bytes_;
    int32_t lastId_ = 0;
    std::map<std::string, int32_t, std::less<>> strings_;
};
