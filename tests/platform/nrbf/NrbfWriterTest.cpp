/*
 * Checks the writer's output from two sides. Short outputs are compared byte for byte with
 * sequences worked out by hand, and one complete stream is passed through NrbfReader so that the
 * resulting graph can be inspected. Both are needed: a mistake made alike in writer and reader
 * would survive the round trip, and the hand-made bytes cover single records only.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {
using Graph = NrbfGraph;
}  // namespace

TEST(NrbfWriter, NullRunsTakeTheShortestRecordForm) {
    struct Case {
        int32_t count;
        std::vector<uint8_t> bytes;
    };
    // A run of zero writes nothing. Up to 255 nulls the count fits one byte; from 256 it takes
    // four, low byte first, so 70000 (0x00011170) comes out as 70 11 01 00.
    for (const Case& c : std::vector<Case>{{0, {}},
                                           {1, {0x0A}},
                                           {2, {0x0D, 0x02}},
                                           {255, {0x0D, 0xFF}},
                                           {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
                                           {70000, {0x0E, 0x70, 0x11, 0x01, 0x00}}}) {
        NrbfWriter w;
        w.Nulls(c.count);
        EXPECT_EQ(w.bytes(), c.bytes) << c.count;
    }
}

TEST(NrbfWriter, StringLengthsAreSevenBitGroupsLowFirst) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // The lengths sit on both sides of each point where the prefix grows. 127 still fits seven
    // bits; 128 has low bits 0 and so gives 0x80, the top bit meaning that more follows, and then
    // 0x01.
    for (const Case& c : std::vector<Case>{{0, {0x00}},
                                           {127, {0x7F}},
                                           {128, {0x80, 0x01}},
                                           {16383, {0xFF, 0x7F}},
                                           {16384, {0x80, 0x80, 0x01}}}) {
        NrbfWriter w;
        w.String(1, std::string(c.length, 'x'));
        // The prefix starts after one byte of record type and four bytes of id, hence the 5.
        std::vector<uint8_t> prefix(w.bytes().begin() + 5,
                                    w.bytes().begin() + 5 + long(c.prefix.size()));
        EXPECT_EQ(prefix, c.prefix) << c.length;
        EXPECT_EQ(w.bytes().size(), 5 + c.prefix.size() + c.length) << c.length;
    }
}

TEST(NrbfWriter, SharedStringIsWrittenOnceThenReferenced) {
    NrbfWriter w;
    EXPECT_EQ(w.NewId(), 1);
    w.SharedString("Cat1");
    w.SharedString("Box1");
    w.SharedString("Cat1");
    EXPECT_EQ(w.bytes(), (std::vector<uint8_t>{0x06, 2, 0, 0, 0, 4, 'C', 'a', 't', '1',  //
                                               0x06, 3, 0, 0, 0, 4, 'B', 'o', 'x', '1',  //
                                               0x09, 2, 0, 0, 0}));
    // The first id went to the caller and the two distinct strings took 2 and 3. The repeated
    // string took none, so the next is 4.
    EXPECT_EQ(w.NewId(), 4);
}

TEST(NrbfWriter, TypedRecordsReadBackAsWritten) {
    const std::vector<NrbfMember> members = {
        {"name", NrbfBinaryType::String, NrbfPrimitiveType::Int32, "", 0},
        {"list", NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, "System.Thing", 0},
        {"other", NrbfBinaryType::Class, NrbfPrimitiveType::Int32, "Other", 2},
        {"count", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int64, "", 0},
        {"flag", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean, "", 0},
        {"small", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, "", 0},
    };
    const std::vector<NrbfMember> inner = {
        {"items", NrbfBinaryType::StringArray, NrbfPrimitiveType::Int32, "", 0}};
    NrbfWriter w;
    int32_t root = w.NewId();
    w.Header(root);
    int32_t library = w.NewId();
    w.Library(library, "Module, Version=1.0.0.0");
    w.ClassWithMembersAndTypes(root, "Thing", members, library);
    // From here the values must follow the order of `members`, since a typed class record gives
    // the types up front and the primitives after it are bare bytes.
    w.SharedString("héllo");
    int32_t list = w.NewId();
    // A forward reference: the id is taken now, and the object it names is written after the
    // root's last member.
    w.Reference(list);
    w.Null();
    w.Int64(-123456789012);
    w.Boolean(true);
    w.Int32(-7);
    w.SystemClassWithMembersAndTypes(list, "System.Thing", inner);
    int32_t items = w.NewId();
    w.Reference(items);
    w.ArraySingleString(items, 5);
    w.SharedString("héllo");
    // One string and four nulls fill the announced length of 5. On reading, the trailing nulls
    // count towards `length` but add nothing to `entries`.
    w.Nulls(4);
    w.End();

    std::string error;
    std::optional<Graph> graph = NrbfReader::Read(w.bytes(), error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(graph->headerId, -1);
    EXPECT_EQ(graph->libraries.at(library), "Module, Version=1.0.0.0");
    const auto& thing = std::get<Graph::ClassObject>(*graph->Root());
    EXPECT_EQ(thing.layout->name, "Thing");
    EXPECT_EQ(thing.layout->members, members);
    EXPECT_EQ(thing.layout->libraryId, library);
    EXPECT_EQ(std::get<Graph::StringObject>(*graph->Resolve(*thing.Member("name"))).text, "héllo");
    EXPECT_EQ(*thing.Member("other"), Graph::Value{Graph::Null{}});
    EXPECT_EQ(int64_t(std::get<Graph::Primitive>(*thing.Member("count")).bits), -123456789012);
    EXPECT_EQ(std::get<Graph::Primitive>(*thing.Member("flag")).bits, 1u);
    EXPECT_EQ(int64_t(std::get<Graph::Primitive>(*thing.Member("small")).bits), -7);
    const auto& listObject = std::get<Graph::ClassObject>(*graph->Find(list));
    EXPECT_TRUE(listObject.layout->system);
    const auto& array = std::get<Graph::ArrayObject>(*graph->Resolve(*listObject.Member("items")));
    EXPECT_EQ(array.length, 5);
    ASSERT_EQ(array.entries.size(), 1u);
    // The second "héllo" was written as a reference, so both places hold the same value.
    EXPECT_EQ(array.At(0), *thing.Member("name"));
}
