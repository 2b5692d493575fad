# Helpers shared by every subsystem's CMakeLists.
#
# kep_logic_library(NAME sources... DEPS libs...) : a widget-free library, part of kep_logic
# kep_ui_library(NAME sources... DEPS libs...)    : a window library, part of kep_ui
# kep_add_test(NAME sources... DEPS libs...)      : a GoogleTest program run by ctest offscreen

function(kep_logic_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY KEP_LOGIC_LIBS ${name})
endfunction()

function(kep_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY KEP_UI_LIBS ${name})
endfunction()

# The test main, the test fixture, the real-input helpers and the real system faults, built
# once for every test program (tests/CMakeLists.txt makes it) instead of once in each.
function(kep_testbasis)
  add_library(kep_testbasis STATIC ${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp
              ${PROJECT_SOURCE_DIR}/tests/common/TestUmgebung.cpp
              ${PROJECT_SOURCE_DIR}/tests/common/EchteEingabe.cpp
              ${PROJECT_SOURCE_DIR}/tests/common/EchtesProgramm.cpp
              ${PROJECT_SOURCE_DIR}/tests/common/Systemfehler.cpp)
  target_include_directories(kep_testbasis PUBLIC ${PROJECT_SOURCE_DIR}/tests/common ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kep_testbasis PUBLIC GTest::gtest Qt6::Test Qt6::Widgets kep_data)
  # the deadlines of the tests widen as the entries' time limits do (MitZeitfaktor)
  target_compile_definitions(kep_testbasis PRIVATE KEP_ZEITFAKTOR=${KEP_ZEITFAKTOR})
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(kep_testbasis PRIVATE -O0)
  endif()
endfunction()

# The entry's seconds on two cores from KEP_TESTDAUER (tests/CMakeLists.txt): its ctest COST,
# so that ctest starts the long ones first, and its time limit, three times those seconds and
# never under 300, so that a loaded machine does not make a sound entry red.
function(kep_testdauer name)
  list(FIND KEP_TESTDAUER ${name} i)
  if(i GREATER_EQUAL 0)
    math(EXPR i "${i} + 1")
    list(GET KEP_TESTDAUER ${i} sekunden)
    math(EXPR grenze "${sekunden} * 3")
    if(grenze LESS 300)
      set(grenze 300)
    endif()
    set_tests_properties(${name} PROPERTIES COST ${sekunden} TIMEOUT ${grenze})
  endif()
  kep_zeitfaktor_vormerken()
endfunction()

# KEP_ZEITFAKTOR multiplies every entry's TIMEOUT, for a build that runs slower than the limits
# were set for (the sanitizer build). It is applied once at the end of each directory that
# registers entries, so it scales whatever limit the directory set last.
set(KEP_ZEITFAKTOR 1 CACHE STRING "Whole number multiplying every test entry's TIMEOUT")
function(kep_zeitfaktor_vormerken)
  get_property(vorgemerkt DIRECTORY PROPERTY KEP_ZEITFAKTOR_VORGEMERKT)
  if(NOT vorgemerkt AND NOT KEP_ZEITFAKTOR EQUAL 1)
    set_property(DIRECTORY PROPERTY KEP_ZEITFAKTOR_VORGEMERKT TRUE)
    cmake_language(DEFER CALL kep_zeitfaktor_anwenden)
  endif()
endfunction()
function(kep_zeitfaktor_anwenden)
  get_property(eintraege DIRECTORY PROPERTY TESTS)
  foreach(eintrag ${eintraege})
    get_test_property(${eintrag} TIMEOUT sekunden)
    if(sekunden)
      math(EXPR sekunden "${sekunden} * ${KEP_ZEITFAKTOR}")
      set_tests_properties(${eintrag} PROPERTIES TIMEOUT ${sekunden})
    endif()
  endforeach()
endfunction()

function(kep_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  # Test files are compiled six to a unit: their headers cost more than their own code. Their
  # helpers therefore need names of their own across the files of one program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  # a fixture in a file's anonymous namespace is fine; merged, GCC takes the file for a header
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE kep_testbasis GTest::gtest Qt6::Test Qt6::Widgets ${A_DEPS})
  # test code itself needs no optimising (the libraries under test keep theirs), and the
  # test files are half of the build
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KEP_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 300)
  kep_testdauer(${name})
endfunction()

# kep_eintraege(NAME name ENV vars... COMMAND command... [LOCK resource])
# One ctest entry, or several for one long run: a name written `name/N` becomes N entries
# name_1 .. name_N among which GoogleTest shares out the cases (its own sharding); `name:N`
# becomes N entries that each run every case, and of each long sequence of steps in them
# every N-th step (KEP_TEILSTUECK, read by ImTeilstueck in tests/common). Either way ctest
# runs the parts beside each other, and none comes near its time limit.
function(kep_eintraege)
  cmake_parse_arguments(A "" "NAME;LOCK" "ENV;COMMAND" ${ARGN})
  set(name ${A_NAME})
  set(stuecke 1)
  if(name MATCHES "^(.+)([:/])([0-9]+)$")
    set(name ${CMAKE_MATCH_1})
    set(art ${CMAKE_MATCH_2})
    set(stuecke ${CMAKE_MATCH_3})
  endif()
  foreach(i RANGE 1 ${stuecke})
    set(umgebung ${A_ENV})
    set(eintrag ${name})
    if(stuecke GREATER 1)
      set(eintrag ${name}_${i})
      if(art STREQUAL ":")
        list(APPEND umgebung "KEP_TEILSTUECK=${i}/${stuecke}")
      else()
        math(EXPR index "${i} - 1")
        list(APPEND umgebung "GTEST_TOTAL_SHARDS=${stuecke}" "GTEST_SHARD_INDEX=${index}")
      endif()
    endif()
    add_test(NAME ${eintrag} COMMAND ${A_COMMAND})
    set_tests_properties(${eintrag} PROPERTIES ENVIRONMENT "${umgebung}" TIMEOUT 300)
    if(A_LOCK)
      set_tests_properties(${eintrag} PROPERTIES RESOURCE_LOCK ${A_LOCK})
    endif()
    kep_testdauer(${eintrag})
  endforeach()
endfunction()

# kep_test_teilen(test name filter [name filter...])
# Runs the slow cases of a test program as ctest entries of their own (names as for
# kep_eintraege), so that ctest runs them beside the rest; the program's own entry keeps
# every case that no part names (GoogleTest reads its filter from GTEST_FILTER). A part's filter
# may leave cases out ("A.*-A.B*"): the program's own entry leaves out what the part would run
# without them, so a case a part leaves out runs in another part. The parts hold the program
# entry's lock, if it has one.
function(kep_test_teilen ziel)
  get_test_property(${ziel} RESOURCE_LOCK sperre)
  if(NOT sperre)
    set(sperre "")
  endif()
  set(teile ${ARGN})
  set(genannt "")
  while(teile)
    list(POP_FRONT teile name filter)
    kep_eintraege(NAME ${name} COMMAND ${ziel} LOCK "${sperre}"
      ENV "QT_QPA_PLATFORM=offscreen" "KEP_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "GTEST_FILTER=${filter}")
    string(REGEX REPLACE "-.*$" "" positiv "${filter}")
    list(APPEND genannt ${positiv})
  endwhile()
  list(JOIN genannt ":" genannt)
  set_property(TEST ${ziel} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${genannt}")
endfunction()

# kep_add_x11_test(NAME name TARGET test FILTER gtest-filter [LOCK resource])
# Runs the GoogleTest cases of an existing test program once more on a real X server with a
# window manager (tests/common/x11-sitzung), where keys, clicks and close requests take the
# user's path. The cases skip themselves when they run offscreen. The name may ask for parts
# as for kep_eintraege.
function(kep_add_x11_test)
  cmake_parse_arguments(A "" "NAME;TARGET;FILTER;LOCK" "" ${ARGN})
  set(name ${A_NAME})
  if(NOT name)  # also as kep_add_x11_test(name TARGET ... FILTER ...)
    list(POP_FRONT A_UNPARSED_ARGUMENTS name)
  endif()
  kep_eintraege(NAME ${name} LOCK "${A_LOCK}"
    COMMAND ${PROJECT_SOURCE_DIR}/tests/common/x11-sitzung $<TARGET_FILE:${A_TARGET}> --gtest_filter=${A_FILTER}
    ENV "QT_QPA_PLATFORM=xcb" "KEP_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# kep_subsystem(NAME DEPS libs... UI_DEPS libs...)
# The folder's *.cpp become the logic library kep_NAME, its ui/*.cpp the window library
# kep_NAME_ui (which links kep_NAME). New files are picked up without editing CMakeLists.
function(kep_subsystem name)
  cmake_parse_arguments(A "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB logik CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB fenster CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  kep_logic_library(kep_${name} SOURCES ${logik} DEPS ${A_DEPS})
  if(fenster)
    kep_ui_library(kep_${name}_ui SOURCES ${fenster} DEPS kep_${name} ${A_UI_DEPS})
  endif()
endfunction()
