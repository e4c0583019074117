#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/common/RandomMaster.h"

namespace Zav::Common {

// Draws the elements of a list in random order without repeating one until every element has come
// out once (a pass); then a new pass starts. A value listed k times comes out k times per pass.
template <class T>
class RandomNoRepeat {
public:
    explicit RandomNoRepeat(std::vector<T> listR) : listRandom(std::move(listR)) {}

    // The source, as given to the constructor.
    const std::vector<T> listRandom;

    // The elements not yet drawn in this pass.
    const std::vector<T>& ListTemp() const { return listTemp; }
    void SetListTemp(std::vector<T> list) { listTemp = std::move(list); }

    // The next element of the pass. An empty source has nothing to give: logs and returns T{}.
    T Random() {
        if (listTemp.empty()) listTemp = listRandom;
        if (listTemp.empty()) {
            engine::Log::Warning("RandomNoRepeat: the source list is empty");
            return T{};
        }
        T picked = RandomMaster::RandomInList(listTemp);
        listTemp.erase(std::find(listTemp.begin(), listTemp.end(), picked));
        return picked;
    }

private:
    std::vector<T> listTemp;
};

}  // namespace Zav::Common
