# Compile time: CI builds the tree three times on a small machine, so the headers nearly every file
# includes are parsed once per target (precompiled), and ccache is used for rebuilds when installed.

# ccache pays on a developer's rebuild (a clean clang build from a warm cache: 20 CPU seconds, not 240);
# on a fresh CI machine the cache is empty, no two builds share flags and a miss costs a third more, so it
# is only used where it is installed and nobody chose another launcher. It caches a file compiled with
# a precompiled header only when told to overlook the header's defines and time macros.
option(LB_CCACHE "Compile through ccache when it is installed" ON)
find_program(LB_CCACHE_PROGRAM ccache)
if(LB_CCACHE AND LB_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${LB_CCACHE_PROGRAM})
endif()
# Clang stamps a precompiled header with the time it was made, so a rebuilt one would miss the cache
# for every file that uses it.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()

# The engine, the game and the tests compile in batches: most of a file's time goes to the headers and
# templates every file shares. A batch is one folder, so what lands beside a file never depends on files
# added elsewhere: a name in a file's anonymous namespace must not repeat one in another file of its
# folder, and whoever adds the second sees it at once. -DLB_UNITY=OFF builds file by file.
option(LB_UNITY "Compile the engine, the game and the tests in batches of files" ON)
function(lb_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${LB_UNITY} UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()
# GCC takes a source file included into a batch for a header, and warns of its anonymous-namespace
# types inside a class of its own as if other files could see them.
if(LB_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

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
