#pragma once

#include <cstddef>
#include <cstdint>

// The parts of the MS-NRBF binary serialization format that the save file uses: record kinds, member
// kinds and the limits the reader holds a stream to.
namespace nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

// How a class member's value is typed; string arrays need no additional type information.
enum class BinaryType : uint8_t {
    StringArray = 6,
};

// The only format version there is.
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

// Bounds on what the reader accepts, far above a real save yet small enough that no stream can make
// it allocate much: bytes looked at, bytes of one string, elements of one array, members of one class,
// objects in one stream.
constexpr size_t kMaxStreamBytes = size_t(8) << 20;
constexpr size_t kMaxStringBytes = size_t(4) << 20;
constexpr int32_t kMaxArrayLength = 1 << 16;
constexpr int32_t kMaxMemberCount = 256;
constexpr size_t kMaxObjects = size_t(1) << 17;

}  // namespace nrbf
