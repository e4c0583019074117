// Feeds arbitrary bytes to the save file's reader: the MS-NRBF stream, then, when it holds a
// LocalData, the JSON text of the record. Neither may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/core/nrbf/NrbfReader.h"
#include "src/core/nrbf/NrbfWriter.h"
#include "src/core/save/JsonTool.h"
#include "src/core/save/LocalData.h"
#include "src/core/save/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nrbf::ReadResult read = nrbf::ReadStream(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.object) return 0;
    // Whatever is read must write out and read back as the same object.
    if (nrbf::ReadStream(nrbf::WriteStream(*read.object)).object != read.object) __builtin_trap();
    std::string error;
    std::optional<LocalData> local = LocalData::FromNrbf(*read.object, error);
    if (!local) return 0;
    std::optional<UserData> record = JsonTool::DeserializeObject<UserData>(local->data[0], &error);
    if (record && JsonTool::DeserializeObject<UserData>(JsonTool::SerializeObject(*record)) != record)
        __builtin_trap();
    return 0;
}
