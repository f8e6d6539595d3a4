# Every dependency comes from Debian's packages; nothing is vendored.
if(EMSCRIPTEN)
  # Emscripten has its own sysroot, so header-only packages from /usr/include are exposed
  # through a folder of links rather than the whole system include path.
  set(LANECHASE_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
  file(MAKE_DIRECTORY ${LANECHASE_SYSTEM_HEADERS})
  file(CREATE_LINK /usr/include/glm ${LANECHASE_SYSTEM_HEADERS}/glm SYMBOLIC)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm SYSTEM INTERFACE ${LANECHASE_SYSTEM_HEADERS})
  if(LANECHASE_TESTS)
    # Debian's libgtest-dev ships the sources; build them with the Emscripten toolchain.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(glm REQUIRED)
  if(LANECHASE_TESTS)
    find_package(GTest REQUIRED)
  endif()
endif()
