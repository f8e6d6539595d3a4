#pragma once
// Reads one MS-NRBF stream from a byte buffer into an NrbfGraph.
//
// Built for hostile input: every length and count is checked against the bytes left before it
// is trusted, nothing is allocated by a size the stream claims, nesting is followed with an
// explicit stack (never recursion), and every fault comes back as an error naming it, never as
// a crash or an exception. Accepted: every graph record (typed and untyped classes, ClassWithId,
// strings, the four array records, primitives, references forward and back, null runs in
// arrays), library records wherever a record may stand, and bytes after the end record, which
// are ignored as the format's reference reader does. Refused: remoting records (MethodCall,
// MethodReturn), null runs among class members, and graphs whose references form a cycle.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/NrbfGraph.h"

class NrbfReader {
  public:
    NrbfReader() = delete;

    static constexpr size_t MaxBytes = 1 << 20;
    static constexpr size_t MaxStringBytes = 1 << 16;
    // Records, with each primitive value that stands outside a record (members of typed
    // classes, elements of primitive arrays) counted as one: this bounds the graph's memory.
    static constexpr size_t MaxRecords = 1 << 16;

    // On failure `error` says what is wrong and at which byte.
    static std::optional<NrbfGraph> Read(std::span<const uint8_t> bytes, std::string& error);
};
