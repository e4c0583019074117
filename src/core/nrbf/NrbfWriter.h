#pragma once

#include <string>

#include "src/core/nrbf/NrbfClassObject.h"

namespace nrbf {

// One complete stream holding the object, laid out as .NET's BinaryFormatter lays it out: header,
// library, class record with member references, then each array with its strings, then the message end.
std::string WriteStream(const ClassObject& object);

}  // namespace nrbf
