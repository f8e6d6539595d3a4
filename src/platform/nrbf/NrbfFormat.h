#pragma once
// The vocabulary of MS-NRBF shared by the reader, the writer and the graph: record, member and
// primitive type codes as the format numbers them, and the type of one class member.
#include <cstdint>
#include <string>
#include <string_view>

enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// 4 is unassigned; Null (17) and String (18) occur only in remoting records, never as values.
enum class NrbfPrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// A member of a class record. `primitiveType` counts for Primitive and PrimitiveArray,
// `className` for SystemClass and Class, `libraryId` for Class. Members of records written
// without types are Object.
struct NrbfMember {
    std::string name;
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
    std::string className;
    int32_t libraryId = 0;

    bool operator==(const NrbfMember&) const = default;
};

// The reference platform's generic list of strings, under the name its own readers resolve.
inline constexpr std::string_view NrbfStringListClassName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// The name of a primitive type as the format spells it ("Int32"), for messages.
std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type);
