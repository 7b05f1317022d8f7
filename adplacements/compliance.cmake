# The compliance, about and demonstration panels, and the publishers' agreement texts.
set(FPS_PUBLISHER "1" CACHE STRING "The publisher of this build (1..12, see company_name.cpp)")
target_sources(game_adplacements PRIVATE
  about_company_name.cpp company_name.cpp compliance_panels.cpp panel_kit.cpp scroll_text.cpp
  sdk_demo.cpp set_default.cpp)
target_compile_definitions(game_adplacements PRIVATE FPS_PUBLISHER=${FPS_PUBLISHER})

# Each publisher's user agreement and privacy policy, where the about panel reads them.
include(${CMAKE_CURRENT_LIST_DIR}/texts/publishers.cmake)
foreach(entry ${FPS_PUBLISHERS})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 code)
  list(GET fields 1 COMPANY)
  foreach(text yhxy yszc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/texts/${text}.txt.in
                   ${PROJECT_BINARY_DIR}/assets/texts/${code}/${text}.txt @ONLY)
  endforeach()
endforeach()
