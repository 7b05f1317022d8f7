# Every outside library, found once and wrapped in an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)

# Bullet's own config file gives relative paths; the module mode works.
find_package(Bullet MODULE REQUIRED)
add_library(fps_bullet INTERFACE)
target_include_directories(fps_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(fps_bullet INTERFACE ${BULLET_LIBRARIES})

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

if(FPS_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FPS_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
