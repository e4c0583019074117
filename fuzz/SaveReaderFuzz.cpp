// Feeds arbitrary bytes, short or long, to the save file's reader: the MS-NRBF stream, then, when it
// holds a LocalData, the JSON text of the record, read whole and read field by field as the game
// does. None may crash, hang or allocate without bound, and whatever the game's reader accepts, the
// writer writes in a form the reader accepts again as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/UserData.h"

namespace {

// The record as a save writes it, read back from the stream's bytes as the next start would.
std::optional<UserData> WrittenAndReadBack(const UserData& record) {
    LocalData local;
    local.data[0] = JsonTool::SerializeObject(record);
    nrbf::ReadResult read = nrbf::ReadStream(nrbf::WriteStream(local.ToNrbf()));
    std::string error;
    std::optional<LocalData> back = read.object ? LocalData::FromNrbf(*read.object, error) : std::nullopt;
    return back ? JsonTool::DeserializeObject<UserData>(back->data[0], &error) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::ReadResult read = nrbf::ReadStream(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.object) return 0;
    // Whatever is read must write out and read back as the same object.
    if (nrbf::ReadStream(nrbf::WriteStream(*read.object)).object != read.object) __builtin_trap();
    std::string error;
    std::optional<LocalData> local = LocalData::FromNrbf(*read.object, error);
    if (!local) return 0;
    std::optional<UserData> whole = JsonTool::DeserializeObject<UserData>(local->data[0], &error);
    std::vector<std::string> faults;
    std::optional<UserData> fitting = JsonTool::DeserializeFitting<UserData>(local->data[0], faults);
    // A text that reads whole reads the same field by field, without a fault.
    if (whole && (fitting != whole || !faults.empty())) __builtin_trap();
    if (fitting && WrittenAndReadBack(*fitting) != fitting) __builtin_trap();
    return 0;
}
