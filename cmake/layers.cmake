# The game's folders and what each may use; every folder is one library, `game_<folder>`
# (the state floor `game/` is `game_state`). Dependencies point down, so a cycle cannot build.
set(FPS_GAME_FOLDERS game sdk adplacements player battle enemies world touch frontend scenes bot)
set(FPS_USES_game "")
set(FPS_USES_sdk game)
set(FPS_USES_adplacements game sdk)
set(FPS_USES_player game)
set(FPS_USES_battle game player sdk adplacements)
set(FPS_USES_enemies game player)
set(FPS_USES_world game player)
set(FPS_USES_touch game player)
set(FPS_USES_frontend game player battle enemies world touch sdk adplacements)
set(FPS_USES_scenes game player battle enemies world touch frontend sdk adplacements)
set(FPS_USES_bot game player battle enemies world touch frontend sdk adplacements scenes)

function(fps_game_target_name folder out)
  if(folder STREQUAL "game")
    set(${out} game_state PARENT_SCOPE)
  else()
    set(${out} game_${folder} PARENT_SCOPE)
  endif()
endfunction()

# fps_game_library(SOURCES src... DEPS platform libs...): the library of the current game
# folder, linked to the game folders it may use, with a build step that refuses includes
# from any other game folder.
function(fps_game_library)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  fps_game_target_name(${folder} name)
  set(uses "")
  foreach(used ${FPS_USES_${folder}})
    fps_game_target_name(${used} used_target)
    if(TARGET ${used_target})  # folders not written yet have no library
      list(APPEND uses ${used_target})
    endif()
  endforeach()
  fps_library(${name} SOURCES ${ARG_SOURCES} DEPS ${uses} ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  file(GLOB_RECURSE headers_and_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE ";" "|" allowed "${FPS_USES_${folder}}")
  string(REPLACE ";" "|" all "${FPS_GAME_FOLDERS}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_CURRENT_SOURCE_DIR} -DFOLDER=${folder}
      "-DALLOWED=${allowed}" "-DGAME_FOLDERS=${all}" -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${headers_and_sources} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking what ${folder}/ includes" VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()
