#include "src/core/nrbf/NrbfWriter.h"

#include <cstdint>
#include <limits>

#include "src/core/nrbf/NrbfFormat.h"

namespace nrbf {
namespace {

class StreamWriter {
public:
    void Record(RecordType type) { Byte(uint8_t(type)); }
    void Byte(uint8_t value) { out_.push_back(char(value)); }

    // Little-endian, as every integer in the format.
    void Int32(int32_t value) {
        auto bits = uint32_t(value);
        for (int i = 0; i < 4; ++i) Byte(uint8_t(bits >> (8 * i)));
    }

    // UTF-8 bytes after their count, written seven bits at a time, low bits first; the top bit of a
    // byte says another follows.
    void String(const std::string& text) {
        auto length = uint32_t(text.size());
        while (length >= 0x80) {
            Byte(uint8_t(length | 0x80));
            length >>= 7;
        }
        Byte(uint8_t(length));
        out_ += text;
    }

    // A run of null array elements in the shortest record that holds it.
    void Nulls(int32_t count) {
        if (count == 1) return Record(RecordType::ObjectNull);
        if (count <= std::numeric_limits<uint8_t>::max()) {
            Record(RecordType::ObjectNullMultiple256);
            return Byte(uint8_t(count));
        }
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }

    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

void WriteHeader(StreamWriter& w) {
    w.Record(RecordType::SerializedStreamHeader);
    w.Int32(kRootId);
    w.Int32(-1);  // no header objects
    w.Int32(kMajorVersion);
    w.Int32(kMinorVersion);
}

// The class record with one member reference per present array; arrays get the ids after the library.
void WriteClass(StreamWriter& w, const ClassObject& object) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(object.className);
    w.Int32(int32_t(object.members.size()));
    for (const StringArrayMember& member : object.members) w.String(member.name);
    for (size_t i = 0; i < object.members.size(); ++i) w.Byte(uint8_t(BinaryType::StringArray));
    w.Int32(kLibraryId);
    int32_t nextId = kLibraryId + 1;
    for (const StringArrayMember& member : object.members) {
        if (!member.value) {
            w.Record(RecordType::ObjectNull);
            continue;
        }
        w.Record(RecordType::MemberReference);
        w.Int32(nextId++);
    }
}

// Returns the next free id.
int32_t WriteArray(StreamWriter& w, const std::vector<std::optional<std::string>>& elements, int32_t arrayId,
                   int32_t nextId) {
    w.Record(RecordType::ArraySingleString);
    w.Int32(arrayId);
    w.Int32(int32_t(elements.size()));
    int32_t nulls = 0;
    for (const std::optional<std::string>& element : elements) {
        if (!element) {
            ++nulls;
            continue;
        }
        if (nulls > 0) w.Nulls(nulls);
        nulls = 0;
        w.Record(RecordType::BinaryObjectString);
        w.Int32(nextId++);
        w.String(*element);
    }
    if (nulls > 0) w.Nulls(nulls);
    return nextId;
}

}  // namespace

std::string WriteStream(const ClassObject& object) {
    StreamWriter w;
    WriteHeader(w);
    w.Record(RecordType::BinaryLibrary);
    w.Int32(kLibraryId);
    w.String(object.libraryName);
    WriteClass(w, object);
    int32_t arrayId = kLibraryId + 1;
    int32_t nextId = arrayId + int32_t(object.members.size());
    for (const StringArrayMember& member : object.members) {
        if (!member.value) continue;
        nextId = WriteArray(w, *member.value, arrayId++, nextId);
    }
    w.Record(RecordType::MessageEnd);
    return w.Take();
}

}  // namespace nrbf
