#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/core/nrbf/NrbfClassObject.h"
#include "src/core/save/BinaryData.h"

// The save file's one object: element 0 of data holds the pretty-printed JSON text of UserData.
class LocalData : public BinaryData {
public:
    // The class and library names the stream records; readers check the class name only.
    static constexpr const char* kClassName = "LocalData";
    static constexpr const char* kLibraryName = "LittleBuilders, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::vector<std::string> data = std::vector<std::string>(1);

    // Element 0 becomes the JSON text of a new UserData.
    void SetupDefault() override;

    // The object as the stream holds it.
    nrbf::ClassObject ToNrbf() const;
    // Null, with the reason in error, unless the object is a LocalData whose data holds element 0.
    // Other null elements read as empty text.
    static std::optional<LocalData> FromNrbf(const nrbf::ClassObject& object, std::string& error);
};
