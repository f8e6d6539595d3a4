/*
 * Builds binary object streams byte by byte and checks the graph the reader makes of them, or the
 * error it gives. A StreamBuilder appends records in stream order, the small helpers below prepare
 * common openings, and the reader turns the bytes into objects found by id. Values inside an
 * object are nulls, primitives or references, and Resolve follows a reference to its object. The
 * good streams come first, and one large table of refused streams closes the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StreamBuilder.h"
#include "platform/nrbf/NrbfReader.h"

namespace {

using Graph = NrbfGraph;
using RT = NrbfRecordType;

// Reports the reader's error but still returns, because a fatal GoogleTest assertion can't be used
// in a function that returns a value. Callers therefore check the result again before they
// dereference it.
std::optional<Graph> Read(const std::vector<uint8_t>& bytes) {
    std::string error;
    std::optional<Graph> graph = NrbfReader::Read(bytes, error);
    EXPECT_TRUE(graph) << error;
    return graph;
}

// The root, object 1 of class "Box" in library 2, has one untyped member "v" whose value comes
// next in the stream.
StreamBuilder Box() {
    StreamBuilder s;
    s.Header().Library(2).Untyped(1, "Box", {"v"}, 2);
    return s;
}

// The root has one member "s" typed String.
StreamBuilder TypedBox() {
    StreamBuilder s;
    s.Header().Library(2);
    // The fields must come in this order: object id, class name, member count and names, then one
    // type byte for each member, then the library id. A String member needs no further type data,
    // so the library id follows its type byte directly.
    s.Record(RT::ClassWithMembersAndTypes).Int(1).Text("Box").Int(1).Text("s");
    s.Byte(uint8_t(NrbfBinaryType::String)).Int(2);
    return s;
}

// Makes the array the root by giving the header the same id. The caller appends the slots, and for
// a primitive array first the byte that names the element type.
StreamBuilder Array(RT type, int32_t id, int32_t length) {
    StreamBuilder s;
    s.Header(id).Record(type).Int(id).Int(length);
    return s;
}

// Gives a placeholder for a null, a primitive or an object of another kind, so a wrong graph shows
// up as a failed comparison with readable text rather than a crash.
std::string TextOf(const Graph& graph, const Graph::Value& value) {
    const Graph::Object* object = graph.Resolve(value);
    const auto* text = object ? std::get_if<Graph::StringObject>(object) : nullptr;
    return text ? text->text : "<not a string>";
}

// The id must be in the graph, as the result of Find is dereferenced unchecked. An object of
// another kind makes std::get throw.
const Graph::ClassObject& ClassAt(const Graph& graph, int32_t id) {
    return std::get<Graph::ClassObject>(*graph.Find(id));
}

}  // namespace

TEST(NrbfReader, ResolvesReferencesForwardAndBackAndSharedStrings) {
    StreamBuilder s;
    s.Header().Library(2).Untyped(1, "Trio", {"later", "first", "again"}, 2);
    // Three ways to fill a member: a reference to id 4, which comes later in the stream, a string
    // stored in place as id 3, and a reference back to that string.
    s.Reference(4).String(3, "shared").Reference(3);
    // All three members have their values by now, so this string stands on its own after the root
    // and settles the forward reference.
    s.String(4, "defined after its use").End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    const Graph::ClassObject& root = ClassAt(*graph, 1);
    EXPECT_EQ(TextOf(*graph, *root.Member("later")), "defined after its use");
    EXPECT_EQ(TextOf(*graph, *root.Member("first")), "shared");
    // A string stored in place and a later reference to it give equal values, so identity is kept
    // and not only equal text.
    EXPECT_EQ(*root.Member("again"), *root.Member("first"));
    EXPECT_EQ(root.Member("missing"), nullptr);
}

TEST(NrbfReader, AcceptsALibraryRecordBetweenMemberValuesAndPrimitiveRecordsInUntypedMembers) {
    StreamBuilder s;
    s.Header()
        .Library(2, "Outer, Version=1.0")
        .Untyped(1, "Outer", {"x", "inner"}, 2)
        .Int32Value(7);
    // The library record stands where the value of "inner" is due. It must be stored without being
    // taken as that value; the class record after it is the one that fills the member.
    s.Library(3, "Elsewhere, Version=2.0").Untyped(4, "Inner", {"y"}, 3).Int32Value(-8).End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->libraries.at(3), "Elsewhere, Version=2.0");
    const Graph::ClassObject& root = ClassAt(*graph, 1);
    EXPECT_EQ(std::get<Graph::Primitive>(*root.Member("x")).bits, 7u);
    const auto& inner = std::get<Graph::ClassObject>(*graph->Resolve(*root.Member("inner")));
    EXPECT_EQ(inner.layout->libraryId, 3);
    // A negative Int32 is widened with its sign, so the 64 stored bits read back as -8. Widened
    // without the sign they would give 4294967288.
    EXPECT_EQ(int64_t(std::get<Graph::Primitive>(*inner.Member("y")).bits), -8);
}

TEST(NrbfReader, ClassWithIdReusesAnEarlierLayout) {
    // Two slots, filled by the objects 3 and 4 below; the library record before them takes up no
    // slot.
    StreamBuilder s = Array(RT::ArraySingleObject, 1, 2);
    s.Library(2);
    s.Record(RT::ClassWithMembersAndTypes).Int(3).Text("Point").Int(1).Text("n");
    s.Byte(uint8_t(NrbfBinaryType::Primitive)).Byte(uint8_t(NrbfPrimitiveType::Int16)).Int(2);
    // Writes -2 as the two bytes of a 16-bit value, low byte first.
    s.Little(uint16_t(-2), 2);
    // This record holds only its own id, the id of the class record whose layout it borrows, and
    // then the values. Names and types are not repeated, so without the layout of object 3 the two
    // bytes of 9 couldn't be read.
    s.Record(RT::ClassWithId).Int(4).Int(3).Little(9, 2).End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    const Graph::ClassObject& first = ClassAt(*graph, 3);
    const Graph::ClassObject& second = ClassAt(*graph, 4);
    // The layout is shared between the two objects, not merely alike.
    EXPECT_EQ(first.layout, second.layout);
    EXPECT_EQ(int64_t(std::get<Graph::Primitive>(first.values[0]).bits), -2);
    EXPECT_EQ(std::get<Graph::Primitive>(second.values[0]).bits, 9u);
}

TEST(NrbfReader, NullRunsOfEveryFormFillArraySlotsWithoutStoringThem) {
    // The slots add up to exactly 300: "a" in slot 0, a single null in 1, a run of three in 2 to
    // 4, a run of 294 in 5 to 298, and "b" in 299.
    StreamBuilder s = Array(RT::ArraySingleString, 1, 300);
    s.String(2, "a").Null().Record(RT::ObjectNullMultiple256).Byte(3);
    s.Record(RT::ObjectNullMultiple).Int(294).String(3, "b").End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    const auto& array = std::get<Graph::ArrayObject>(*graph->Root());
    EXPECT_EQ(array.length, 300);
    // Only the two strings are stored; At answers with a null for a slot that has no entry. A long
    // run of nulls thus costs no memory per slot.
    EXPECT_EQ(array.entries.size(), 2u);
    EXPECT_EQ(TextOf(*graph, array.At(0)), "a");
    EXPECT_EQ(TextOf(*graph, array.At(299)), "b");
    // These slots are the edges of the runs: the single null, the last of the short run, and the
    // first and last of the long one. A run counted one too long or too short would shift "b" as
    // well.
    for (int64_t slot : {1, 4, 5, 298}) EXPECT_EQ(array.At(slot), Graph::Value{Graph::Null{}});
}

TEST(NrbfReader, ReadsPrimitiveAndMultiDimensionalArrays) {
    StreamBuilder s;
    // The rank of 2 is followed by one length for each dimension, 2 and 3, so six values must come
    // after the element type.
    s.Header().Record(RT::BinaryArray).Int(1).Byte(2 /* rectangular */).Int(2).Int(2).Int(3);
    s.Byte(uint8_t(NrbfBinaryType::Primitive)).Byte(uint8_t(NrbfPrimitiveType::Int32));
    for (int32_t v : {1, -2, 3, -4, 5, -6}) s.Int(v);
    // Arrays 2 and 3 are top-level records that the root doesn't refer to. They are still kept and
    // can be found by id.
    s.Record(RT::ArraySinglePrimitive).Int(2).Int(3).Byte(uint8_t(NrbfPrimitiveType::Char));
    // The length of 3 counts characters, not bytes: they take one, two and three bytes in UTF-8
    // and decode to 0x61, 0xE9 and 0x20AC.
    s.Bytes({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC});
    // A Decimal is written as text in the stream, so its value is checked in the text field and
    // not in the bits.
    s.Record(RT::ArraySinglePrimitive)
        .Int(3)
        .Int(1)
        .Byte(uint8_t(NrbfPrimitiveType::Decimal))
        .Text("12.5");
    s.End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    const auto& grid = std::get<Graph::ArrayObject>(*graph->Find(1));
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    // Slots are numbered flat with the last dimension running fastest, so slot 5 is row 1, column
    // 2, the last of the six.
    EXPECT_EQ(int64_t(std::get<Graph::Primitive>(grid.At(5)).bits), -6);
    const auto& chars = std::get<Graph::ArrayObject>(*graph->Find(2));
    std::vector<uint64_t> codePoints;
    for (const auto& entry : chars.entries)
        codePoints.push_back(std::get<Graph::Primitive>(entry.second).bits);
    EXPECT_EQ(codePoints, (std::vector<uint64_t>{'a', 0xE9, 0x20AC}));
    EXPECT_EQ(std::get<Graph::Primitive>(std::get<Graph::ArrayObject>(*graph->Find(3)).At(0)).text,
              "12.5");
}

TEST(NrbfReader, IgnoresBytesAfterTheEndRecord) {
    StreamBuilder s;
    // The extra bytes start with 0xFF, so a reader that went on after the end record would meet
    // something other than a clean finish.
    s.Header().String(1, "root").End().Bytes({0xFF, 0x00, 0x42});
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    EXPECT_EQ(TextOf(*graph, Graph::Reference{1}), "root");
}

TEST(NrbfReader, FollowsDeepNestingWithoutRecursion) {
    // Deep enough that a call for each level could exhaust the stack, yet below the limit of 65536
    // records, so the stream is still accepted.
    const int32_t depth = 40000;
    StreamBuilder s;
    s.Header();
    for (int32_t id = 1; id < depth; ++id) s.Record(RT::ArraySingleObject).Int(id).Int(1);
    // The innermost array has no slots, so it is complete at once, and that completes every array
    // around it before the end record comes.
    s.Record(RT::ArraySingleObject).Int(depth).Int(0).End();
    std::optional<Graph> graph = Read(s.bytes);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->objects.size(), size_t(depth));
    // Nested objects are stored side by side by id, and the outer one holds just a reference to
    // the inner.
    EXPECT_EQ(std::get<Graph::ArrayObject>(*graph->Find(depth - 1)).At(0),
              Graph::Value{Graph::Reference{depth}});
}

// Each row is refused for one particular reason, and the message must name it. The rows cover cut
// or foreign streams, malformed text, sizes beyond the limits, values of the wrong kind, ids that
// clash or lead nowhere, and references that form a cycle. Where a huge size is claimed, the
// stream holds almost no data, so the claim itself has to be compared with the bytes left.
TEST(NrbfReader, AnswersEveryHostileStreamWithAnErrorNamingTheFault) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // Builds a class with one member and stops right after its two type bytes. The stream is cut
    // there, so the bad type must be reported before anything more is read.
    auto typedPrimitiveClass = [](uint8_t binaryType, uint8_t extra) {
        StreamBuilder s;
        s.Header()
            .Library(2)
            .Record(RT::ClassWithMembersAndTypes)
            .Int(1)
            .Text("Box")
            .Int(1)
            .Text("m");
        return s.Byte(binaryType).Byte(extra).bytes;
    };
    // Starts from a valid stream and pads it to one byte over the limit. Bytes after the end
    // record are otherwise ignored, so the size is the only ground for refusing it.
    std::vector<uint8_t> tooBig = StreamBuilder().Header().String(1, "x").End().bytes;
    tooBig.resize(NrbfReader::MaxBytes + 1);
    // Each null is a record of its own, so 70000 of them pass the limit of 65536 records while the
    // stream stays far below the limit in bytes.
    StreamBuilder manyRecords = Array(RT::ArraySingleString, 1, 70000);
    for (int i = 0; i < 70000; ++i) manyRecords.Null();
    // Primitive values have no record each, but they count towards the same limit; otherwise one
    // short array record could bring in any number of them.
    StreamBuilder manyBooleans = Array(RT::ArraySinglePrimitive, 1, 70000);
    manyBooleans.Byte(uint8_t(NrbfPrimitiveType::Boolean))
        .bytes.resize(manyBooleans.bytes.size() + 70000, 1);
    // Some bytes in the rows need working out. A string length carries seven bits a byte, low bits
    // first, so E8 07 is 104 + 7 * 128 = 1000 with a single byte behind it, and five bytes ending
    // in 7F claim more than 31 bits. In the text rows, C0 80 is an overlong zero, ED A0 80 is the
    // surrogate U+D800, and F4 90 80 80 is 0x110000, one past the last code point. The last row's
    // 65536 * 65536 slots make 2^32.
    const std::vector<Case> cases = {
        {"empty", {}, "byte 0: the stream is empty"},
        {"foreign", StreamBuilder().Bytes({'P', 'K', 3, 4}).bytes, "not an MS-NRBF stream"},
        {"version", StreamBuilder().Header(1, 2, 0).End().bytes, "format version 2.0 is not 1.0"},
        {"no end", StreamBuilder().Header().String(1, "a").bytes, "ends before its end record"},
        {"cut", StreamBuilder().Header().Record(RT::BinaryObjectString).Int(1).bytes,
         "ends inside a record"},
        {"unknown record", StreamBuilder().Header().Byte(0x30).bytes, "unknown record type 48"},
        {"remoting", StreamBuilder().Header().Byte(21).bytes, "remoting record type 21"},
        {"length form",
         StreamBuilder()
             .Header()
             .Record(RT::BinaryObjectString)
             .Int(1)
             .Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
             .bytes,
         "a string length is malformed"},
        {"long string", StreamBuilder().Header().String(1, std::string(65537, 'a')).End().bytes,
         "a string of 65537 bytes is longer than the limit of 65536"},
        {"string past end",
         StreamBuilder()
             .Header()
             .Record(RT::BinaryObjectString)
             .Int(1)
             .Bytes({0xE8, 0x07, 'a'})
             .bytes,
         "ends inside a record"},
        {"overlong utf-8", StreamBuilder().Header().String(1, "\xC0\x80").End().bytes,
         "not valid UTF-8"},
        {"surrogate", StreamBuilder().Header().String(1, "\xED\xA0\x80").End().bytes,
         "not valid UTF-8"},
        {"stray continuation", StreamBuilder().Header().String(1, "a\x80").End().bytes,
         "not valid UTF-8"},
        {"beyond unicode", StreamBuilder().Header().String(1, "\xF4\x90\x80\x80").End().bytes,
         "not valid UTF-8"},
        {"bad char",
         Array(RT::ArraySinglePrimitive, 1, 1)
             .Byte(uint8_t(NrbfPrimitiveType::Char))
             .Byte(0xFF)
             .bytes,
         "a char is not valid UTF-8"},
        {"primitive array",
         Array(RT::ArraySinglePrimitive, 1, 1'000'000'000)
             .Byte(uint8_t(NrbfPrimitiveType::Int64))
             .bytes,
         "an array of 1000000000 Int64 values is longer than the bytes left"},
        {"member count",
         StreamBuilder()
             .Header()
             .Library(2)
             .Record(RT::ClassWithMembers)
             .Int(1)
             .Text("Box")
             .Int(1'000'000'000)
             .bytes,
         "claims 1000000000 members, more than the bytes left"},
        {"negative length", Array(RT::ArraySingleString, 1, -1).bytes,
         "an array length is negative (-1)"},
        {"record count", manyRecords.End().bytes, "more than 65536 records"},
        {"primitive count", manyBooleans.End().bytes, "more than 65536 records"},
        {"dangling reference", Box().Reference(9).End().bytes,
         "member 'v' of object 1 refers to id 9, which the stream does not define"},
        {"reference to a library", Box().Reference(2).End().bytes,
         "refers to id 2, which is a library"},
        {"reference of the wrong kind",
         TypedBox().Reference(3).Untyped(3, "Other", {}, 2).End().bytes,
         "member 's' of object 1 refers to a class record (id 3) but takes a string"},
        {"inline record of the wrong kind", TypedBox().Untyped(3, "Other", {}, 2).End().bytes,
         "a class record where member 's' of object 1 takes a string"},
        {"primitive in a string member", TypedBox().Int32Value(5).End().bytes,
         "a primitive value where member 's' of object 1 takes a string"},
        {"array of the wrong kind",
         Array(RT::ArraySingleString, 1, 1).Record(RT::ArraySingleObject).Int(2).Int(0).End().bytes,
         "an array where slot 0 of array 1 takes a string"},
        {"duplicate object id", Box().String(1, "x").End().bytes, "object id 1 is defined twice"},
        {"duplicate library id", StreamBuilder().Header().Library(2).Library(2).bytes,
         "library id 2 is defined twice"},
        {"self reference", Box().Reference(1).End().bytes,
         "the references form a cycle through object 1"},
        {"cycle of two",
         StreamBuilder()
             .Header()
             .Library(2)
             .Untyped(1, "A", {"b"}, 2)
             .Reference(3)
             .Untyped(3, "B", {"a"}, 2)
             .Reference(1)
             .End()
             .bytes,
         "the references form a cycle through object 1"},
        {"missing root", StreamBuilder().Header(7).String(1, "x").End().bytes,
         "the header names root id 7, which the stream does not define"},
        {"layout of nothing", StreamBuilder().Header().Record(RT::ClassWithId).Int(1).Int(5).bytes,
         "class record 1 reuses the layout of id 5, which is not an earlier class record"},
        {"layout of a string",
         StreamBuilder().Header().String(5, "x").Record(RT::ClassWithId).Int(1).Int(5).bytes,
         "reuses the layout of id 5, which is not an earlier class record"},
        {"undefined library", StreamBuilder().Header().Untyped(1, "Box", {}, 7).End().bytes,
         "library id 7 is named but never defined"},
        {"null run among members", Box().Record(RT::ObjectNullMultiple256).Byte(2).bytes,
         "a null run among the members of object 1"},
        {"null run past the array",
         Array(RT::ArraySingleString, 1, 4).Record(RT::ObjectNullMultiple256).Byte(5).bytes,
         "a run of 5 nulls where array 1 has 4 slots left"},
        {"empty null run",
         Array(RT::ArraySingleString, 1, 4).Record(RT::ObjectNullMultiple).Int(0).bytes,
         "a run of 0 nulls"},
        {"value outside objects", StreamBuilder().Header().Reference(1).bytes,
         "a value record (type 9) outside any object"},
        {"end inside an object", Box().End().bytes,
         "the end record comes while member 'v' of object 1 is still unread"},
        {"second header", StreamBuilder().Header().Header().bytes, "a second stream header"},
        {"unassigned primitive", typedPrimitiveClass(0, 4), "primitive type 4 is not a value type"},
        {"string as primitive", typedPrimitiveClass(0, 18),
         "primitive type 18 is not a value type"},
        {"unknown member type", typedPrimitiveClass(8, 0), "unknown member type 8"},
        {"object id 0", StreamBuilder().Header(0).String(0, "x").End().bytes,
         "object id 0 is not allowed"},
        {"too big", tooBig, "the stream is 1048577 bytes, more than the limit of 1048576"},
        {"rank", StreamBuilder().Header().Record(RT::BinaryArray).Int(1).Byte(0).Int(0).bytes,
         "array rank 0 is not 1 to 32"},
        {"shape", StreamBuilder().Header().Record(RT::BinaryArray).Int(1).Byte(6).Int(1).bytes,
         "unknown array shape 6"},
        {"slot count",
         StreamBuilder()
             .Header()
             .Record(RT::BinaryArray)
             .Int(1)
             .Byte(2)
             .Int(2)
             .Int(65536)
             .Int(65536)
             .bytes,
         "an array of more than 2^31 - 1 slots"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NrbfReader::Read(c.bytes, error)) << c.name;
        // Looks for the text anywhere in the message, because a message can open with the byte
        // position. Checking the refusal alone would let a stream pass that was turned down for
        // some other reason.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}
