# Compile time: CI builds the tree four times on a small machine, so the headers nearly every file
# includes are parsed once per target (precompiled), and ccache is used for rebuilds when installed.

# ccache pays on a developer's rebuild; a fresh machine has an empty cache and every CI build uses its
# own flags, so it is only used where it is installed and nobody chose another launcher.
option(LB_CCACHE "Compile through ccache when it is installed" ON)
find_program(LB_CCACHE_PROGRAM ccache)
if(LB_CCACHE AND LB_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${LB_CCACHE_PROGRAM})
endif()

option(LB_UNITY_TESTS "Compile the tests in batches of files" ON)

# The standard library and third-party headers that most files include. Only stable headers belong
# here: a change to any of them rebuilds the whole target.
set(LB_PCH_LIBRARY_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/geometric.hpp>)
# The engine headers included by about a third of the engine and the game or more.
set(LB_PCH_ENGINE_HEADERS
  [["engine/core/Log.h"]] [["engine/core/Object.h"]] [["engine/core/Event.h"]]
  [["engine/reflect/Reflector.h"]] [["engine/scene/GameObject.h"]] [["engine/scene/Behaviour.h"]]
  [["engine/scene/RectTransform.h"]])

# Precompiles the shared headers (and any EXTRA ones) for one target.
function(lb_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${LB_PCH_LIBRARY_HEADERS} ${LB_PCH_ENGINE_HEADERS} ${ARGN})
endfunction()
