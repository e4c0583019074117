/*
 * Turns a binary save stream into one ClassObject in two passes. Header and Records first walk the
 * records in order and store strings, arrays and classes in objects_ under their ids, with
 * references kept as plain ids because a target may come later. Resolve then starts at the root id
 * from the header and copies out names, arrays and strings. Every step returns false or null on
 * failure and leaves the reason in the shared ByteReader, from which Read takes the error text.
 */
#include "src/core/nrbf/NrbfReader.h"

#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "src/core/nrbf/NrbfByteReader.h"
#include "src/core/nrbf/NrbfFormat.h"

namespace nrbf {
namespace {

// Objects as the stream lists them, before references are followed. Ids are never 0 in a valid
// stream, so 0 stands for a null element or member.
struct StringObject {
    std::string value;
};
struct ArrayObject {
    // Ids of string objects in array order, kNull for a null element.
    std::vector<int32_t> elements;
};
// A class as read, with memberNames and memberIds running in parallel: entry i of one belongs to
// entry i of the other.
struct ClassRecord {
    int32_t libraryId = 0;
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<int32_t> memberIds;
};
using StreamObject = std::variant<StringObject, ArrayObject, ClassRecord>;

constexpr int32_t kNull = 0;

// Reads a single stream: the cursor, the tables and the running totals are not reset, so each
// stream needs a new reader.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : in_(bytes), size_(bytes.size()) {}

    ReadResult Read() {
        ReadResult result;
        // Checked before the first byte is read, so an oversized stream costs no parsing.
        if (size_ > kMaxStreamBytes) {
            result.error = fmt::format("{} bytes is more than the {} a save stream may have", size_, kMaxStreamBytes);
            return result;
        }
        // Resolving waits for the message end, when every object that a reference may name has
        // been stored.
        if (Header() && Records()) result.object = Resolve();
        if (!result.object) result.error = in_.Error();
        return result;
    }

private:
    bool Header() {
        uint8_t type = 0;
        int32_t headerId = 0, major = 0, minor = 0;
        if (!in_.Byte(type, "the header")) return false;
        if (RecordType(type) != RecordType::SerializedStreamHeader)
            return in_.Fail(fmt::format("the stream starts with record type {}, not a header", type));
        // The header id is read only to step over it.
        if (!in_.Int32(rootId_, "the header") || !in_.Int32(headerId, "the header") ||
            !in_.Int32(major, "the header") || !in_.Int32(minor, "the header"))
            return false;
        if (major != kMajorVersion || minor != kMinorVersion)
            return in_.Fail(fmt::format("format version {}.{} is not 1.0", major, minor));
        if (rootId_ == kNull) return in_.Fail("the header names no root object");
        return true;
    }

    // Every record up to and including the message end.
    bool Records() {
        for (;;) {
            uint8_t type = 0;
            if (!in_.Byte(type, "a record")) return false;
            // The enumeration is based on uint8_t, so a byte with no named value is still a valid
            // operand and falls to the default case.
            switch (RecordType(type)) {
                // Ends the walk; bytes after this record are not looked at.
                case RecordType::MessageEnd: return true;
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RecordType::ClassWithMembersAndTypes:
                    if (!Class()) return false;
                    break;
                case RecordType::ArraySingleString:
                    if (!Array()) return false;
                    break;
                // The id is not needed here, since InlineString has already stored the string for
                // references to find.
                case RecordType::BinaryObjectString: {
                    int32_t id = kNull;
                    if (!InlineString(id)) return false;
                    break;
                }
                default: return in_.Fail(fmt::format("record type {} has no place in a save stream", type));
            }
        }
    }

    bool Library() {
        int32_t id = kNull;
        std::string name;
        if (!in_.Int32(id, "a library id") || !in_.String(name, kMaxStringBytes, "a library name")) return false;
        // Libraries have a table of their own, so a library and an object may carry the same
        // number.
        if (id == kNull || libraries_.contains(id)) return in_.Fail(fmt::format("library id {} is not new", id));
        libraries_.emplace(id, std::move(name));
        return true;
    }

    // Reads the parts in the order the stream groups them: id, name, member count, all names, all
    // types, the library id and last all values. That is why the members are gone through three
    // times.
    bool Class() {
        int32_t id = kNull, count = 0;
        ClassRecord record;
        if (!NewObjectId(id) || !in_.String(record.name, kMaxStringBytes, "a class name")) return false;
        if (!in_.Int32(count, "a member count")) return false;
        // Has to come before the resize, where a negative count would turn into an enormous size.
        if (count < 0 || count > kMaxMemberCount)
            return in_.Fail(fmt::format("class '{}' has {} members, not 0 to {}", record.name, count, kMaxMemberCount));
        record.memberNames.resize(size_t(count));
        for (std::string& name : record.memberNames)
            if (!in_.String(name, kMaxStringBytes, "a member name")) return false;
        for (const std::string& name : record.memberNames)
            if (!MemberType(name)) return false;
        if (!in_.Int32(record.libraryId, "a class's library id")) return false;
        // Refusing an undeclared library here is what lets Resolve look it up without a check.
        if (!libraries_.contains(record.libraryId))
            return in_.Fail(fmt::format("class '{}' names library {}, which is not declared before it", record.name,
                                        record.libraryId));
        for (const std::string& name : record.memberNames) {
            // Stays kNull when the value is a null record, because MemberValue then leaves it
            // alone.
            int32_t valueId = kNull;
            if (!MemberValue(name, valueId)) return false;
            record.memberIds.push_back(valueId);
        }
        return Add(id, std::move(record));
    }

    // Reads one type byte per member. The name serves the error message alone.
    bool MemberType(const std::string& name) {
        uint8_t type = 0;
        if (!in_.Byte(type, "a member type")) return false;
        if (BinaryType(type) == BinaryType::StringArray) return true;
        return in_.Fail(fmt::format("member '{}' is of binary type {}; only string arrays are read", name, type));
    }

    // A string-array member: a reference to the array written later, or null.
    bool MemberValue(const std::string& name, int32_t& id) {
        uint8_t type = 0;
        if (!in_.Byte(type, "a member value")) return false;
        if (RecordType(type) == RecordType::ObjectNull) return true;
        if (RecordType(type) == RecordType::MemberReference) return Reference(id);
        return in_.Fail(fmt::format("member '{}' holds record type {}, not a reference or null", name, type));
    }

    bool Array() {
        int32_t id = kNull, length = 0;
        if (!NewObjectId(id) || !in_.Int32(length, "an array length")) return false;
        // Bounds the reservation below to 65536 ids of four bytes, 256 KiB, whatever length the
        // stream claims.
        if (length < 0 || length > kMaxArrayLength)
            return in_.Fail(fmt::format("array {} has length {}, not 0 to {}", id, length, kMaxArrayLength));
        ArrayObject array;
        array.elements.reserve(size_t(length));
        // Counts elements rather than records, since one null run can fill several places.
        while (array.elements.size() < size_t(length))
            if (!Element(array.elements, size_t(length))) return false;
        return Add(id, std::move(array));
    }

    // One element record: a string, a reference to one, or a run of nulls that must fit the array.
    bool Element(std::vector<int32_t>& elements, size_t length) {
        uint8_t type = 0;
        if (!in_.Byte(type, "an array element")) return false;
        int32_t id = kNull;
        switch (RecordType(type)) {
            case RecordType::BinaryObjectString:
                if (!InlineString(id)) return false;
                break;
            case RecordType::MemberReference:
                if (!Reference(id)) return false;
                break;
            // The id is still kNull, so the common push below adds a null element.
            case RecordType::ObjectNull: break;
            case RecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                // Returns directly because Nulls appends the whole run itself; going on to the
                // push below would add one element too many.
                return in_.Byte(count, "a null count") && Nulls(elements, length, count);
            }
            case RecordType::ObjectNullMultiple: {
                int32_t count = 0;
                return in_.Int32(count, "a null count") && Nulls(elements, length, count);
            }
            default: return in_.Fail(fmt::format("record type {} cannot be an element of a string array", type));
        }
        elements.push_back(id);
        return true;
    }

    bool Nulls(std::vector<int32_t>& elements, size_t length, int32_t count) {
        // Testing for less than 1 first keeps a negative count out of the cast. The subtraction
        // cannot wrap, as Element is called only while places are left. In an array of 10 with 7
        // filled, a run of 3 fits and a run of 4 is refused.
        if (count < 1 || size_t(count) > length - elements.size())
            return in_.Fail(fmt::format("a run of {} nulls does not fit its array", count));
        elements.insert(elements.end(), size_t(count), kNull);
        return true;
    }

    // Used for strings inside an array and for those standing as records of their own; either way
    // the string is stored under its id and can be referred to again.
    bool InlineString(int32_t& id) {
        StringObject string;
        return NewObjectId(id) && in_.String(string.value, kMaxStringBytes, "a string") && Add(id, std::move(string));
    }

    // Does not ask whether the object exists, since it may be written later in the stream; Find
    // settles that during Resolve.
    bool Reference(int32_t& id) {
        if (!in_.Int32(id, "a reference")) return false;
        return id != kNull || in_.Fail("a reference names object 0");
    }

    bool NewObjectId(int32_t& id) {
        if (!in_.Int32(id, "an object id")) return false;
        // An id of 0 would be indistinguishable from null in the id lists.
        if (id == kNull || objects_.contains(id)) return in_.Fail(fmt::format("object id {} is not new", id));
        return true;
    }

    bool Add(int32_t id, StreamObject object) {
        // Limits the table to 131072 objects, strings inside arrays included.
        if (objects_.size() >= kMaxObjects) return in_.Fail(fmt::format("more than {} objects", kMaxObjects));
        objects_.emplace(id, std::move(object));
        return true;
    }

    // Follows the references from the root. Classes hold only arrays and arrays only strings, so a
    // reference of the wrong kind is refused and no chain of references can loop. References may
    // share one string, so the copies are counted against the stream's byte limit.
    std::optional<ClassObject> Resolve() {
        const auto* root = Find<ClassRecord>(rootId_, "the root object", "a class");
        if (!root) return std::nullopt;
        // The lookup cannot throw, because Class accepted the record only with a declared library.
        ClassObject out{libraries_.at(root->libraryId), root->name, {}};
        for (size_t i = 0; i < root->memberNames.size(); ++i) {
            StringArrayMember member{root->memberNames[i], std::nullopt};
            // A null member skips the lookup and keeps its empty optional.
            if (root->memberIds[i] != kNull && !ResolveArray(root->memberIds[i], member)) return std::nullopt;
            out.members.push_back(std::move(member));
        }
        return out;
    }

    bool ResolveArray(int32_t id, StringArrayMember& member) {
        const auto* array = Find<ArrayObject>(id, "member '" + member.name + "'", "a string array");
        if (!array) return false;
        // Counted for each use, because several members may refer to one array. Two full arrays of
        // 65536 reach the limit of 131072 exactly; one further element is refused.
        resolvedElements_ += array->elements.size();
        if (resolvedElements_ > kMaxObjects) return in_.Fail("the arrays hold too many elements in all");
        // Creates the list even for an array of length 0, which keeps an empty array distinct from
        // a null member.
        member.value.emplace();
        for (int32_t element : array->elements) {
            if (element == kNull) {
                member.value->emplace_back();
                continue;
            }
            const auto* string = Find<StringObject>(element, "an element of array " + std::to_string(id), "a string");
            if (!string) return false;
            // Added before the copy is made. A string of 4 MiB may be used twice, reaching the 8
            // MiB limit, and a third use is refused.
            resolvedBytes_ += string->value.size();
            if (resolvedBytes_ > kMaxStreamBytes) return in_.Fail("the strings add up to too many bytes");
            member.value->push_back(string->value);
        }
        return true;
    }

    // Looks an object up and checks its kind, recording a different error for a missing object and
    // for one of the wrong kind. The pointer leads into objects_, which does not change while
    // references are resolved.
    template <class T>
    const T* Find(int32_t id, const std::string& who, const char* kind) {
        auto it = objects_.find(id);
        if (it == objects_.end()) {
            in_.Fail(fmt::format("{} refers to object {}, which is not in the stream", who, id));
            return nullptr;
        }
        const T* object = std::get_if<T>(&it->second);
        if (!object) in_.Fail(fmt::format("{} refers to object {}, which is not {}", who, id, kind));
        return object;
    }

    ByteReader in_;
    size_t size_;
    int32_t rootId_ = kNull;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, StreamObject> objects_;
    // Running totals over all members of the root, not per array.
    size_t resolvedElements_ = 0;
    size_t resolvedBytes_ = 0;
};

}  // namespace

ReadResult ReadStream(std::string_view bytes) { return StreamReader(bytes).Read(); }

}  // namespace nrbf
