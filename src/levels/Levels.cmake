# The levels the built-in player can play, read from the level table in Levels.cpp: one entry line
# "{N, RegisterLevelNTypes, autoplay::LevelNPlan}," per level, with nullptr for a level that has no
# plan yet. Sets LB_PLAYED_LEVELS to their numbers.
set(LB_LEVEL_TABLE ${CMAKE_CURRENT_LIST_DIR}/Levels.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LB_LEVEL_TABLE})
file(STRINGS ${LB_LEVEL_TABLE} LB_LEVEL_LINES REGEX "^ *\\{ *[0-9]+ *,")
if(NOT LB_LEVEL_LINES)
  message(FATAL_ERROR "No level line found in ${LB_LEVEL_TABLE}")
endif()
set(LB_PLAYED_LEVELS)
foreach(line IN LISTS LB_LEVEL_LINES)
  if(NOT line MATCHES "^ *\\{ *([0-9]+) *, *[A-Za-z0-9_:]+ *, *([A-Za-z0-9_:]+) *\\} *,")
    message(FATAL_ERROR "${LB_LEVEL_TABLE}: cannot read the level line '${line}'")
  endif()
  if(NOT CMAKE_MATCH_2 STREQUAL "nullptr")
    list(APPEND LB_PLAYED_LEVELS ${CMAKE_MATCH_1})
  endif()
endforeach()
