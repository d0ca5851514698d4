# Compiler settings shared by every target of the project.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(KESTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KESTREL_FUZZ)
  # Every library is instrumented: libFuzzer steers by the coverage of the code it reaches.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # One self-contained 32-bit executable: no libgcc or libstdc++ DLL beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
endif()

# kestrel_test(NAME SOURCES... LIBS ...): a GoogleTest program registered with CTest. Natively
# each test case is its own CTest test; cross-built, the whole program runs once under Wine,
# because asking Wine for the list of cases costs a start-up per program.
function(kestrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KESTREL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# kestrel_folder_sources(VAR): every .cpp of the calling folder, with only the platform twin
# of the build kept (*_win32.cpp on Windows, *_posix.cpp elsewhere).
function(kestrel_folder_sources variable)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
