# One library per source folder: every .cpp and .h in the folder (not below it).
# trevant_add_library(<folder> DEPENDS <targets...>) makes the target trevant_<folder>.
function(trevant_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target trevant_${folder})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A subsystem that has no code yet still gives its dependents a target.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  if(folder IN_LIST TREVANT_CORE_FOLDERS)
    trevant_precompile_headers(${target} CORE)
  else()
    trevant_precompile_headers(${target} GUI)
  endif()
  trevant_unity_build(${target})
endfunction()

# One test program per tests/ folder, from every .cpp in it, run by CTest as one
# entry: the program prints "[ RUN ] Suite.Name" before each test, so a failure,
# crash or hang still names its test in the output.
# trevant_add_tests(<folder> [CORE] [EACH_SUITE] [EACH_TEST_OF <suites...>]
#                   [POINT_SLICES <count> <Suite.Test...>] DEPENDS <targets...>)
# CORE programs run in a QCoreApplication and must not need a display; the
# others run in a QApplication. EACH_SUITE makes one CTest entry per test
# suite instead (see trevant_add_suite_entries), for a program too slow to
# run whole within CTest's time limit on a busy machine; EACH_TEST_OF names
# suites whose tests are each an entry of their own ("<folder>/<Suite>.<Test>"),
# for a suite too slow to run whole. POINT_SLICES, for a test of those
# suites whose table of points (SideBySidePoints) is too slow to run whole,
# makes it <count> entries "<folder>/<Suite>.<Test>/<k>of<count>", each
# running the whole test but of its tables only points k, k + count,
# k + 2 × count and so on (TREVANT_TEST_POINTS=<k>/<count>).
function(trevant_add_tests folder)
  cmake_parse_arguments(ARG "CORE;EACH_SUITE" "" "DEPENDS;EACH_TEST_OF;POINT_SLICES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  if(ARG_CORE)
    target_link_libraries(${target} PRIVATE trevant_testmain_core ${ARG_DEPENDS})
    trevant_precompile_headers(${target} CORE_TEST)
  else()
    target_link_libraries(${target} PRIVATE trevant_testmain_gui ${ARG_DEPENDS})
    trevant_precompile_headers(${target} GUI_TEST)
  endif()
  # Helpers of another test folder are included by their path from tests/
  # ("uikit/WidgetTestSupport.h"), as the sources are from src/.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  trevant_unity_build(${target})
  if(ARG_EACH_SUITE)
    trevant_add_suite_entries(${folder} ${target} "${ARG_EACH_TEST_OF}" "${ARG_POINT_SLICES}" ${sources})
  else()
    add_test(NAME ${folder} COMMAND ${target})
    set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# One CTest entry "<folder>/<Suite>" per test suite the sources define
# (TEST, TEST_F, TEST_P, TYPED_TEST, TYPED_TEST_P; a suite of a parametrised
# or typed test with its prefixes and indices), each running the program with
# --gtest_filter, so that CTest runs the suites of one program side by side
# and each within its own time limit; and "<folder>/others" for any test the
# sources name otherwise (a macro of their own), which runs what no suite
# entry does. Each still prints "[ RUN ] Suite.Name" before each test.
# The suites named in `split` get an entry per test instead,
# "<folder>/<Suite>.<Test>" (a parametrised test with all its values);
# whatever else they hold runs in "<folder>/others". `slices` is a count and
# the tests of those suites whose tables of points it splits (see
# trevant_add_tests).
function(trevant_add_suite_entries folder target split slices)
  set(suites)
  set(split_tests)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\([ \t]*[A-Za-z_0-9]+")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^[ \t]*([A-Z_]+)[ \t]*\\([ \t]*([A-Za-z_0-9]+)[ \t]*,[ \t]*([A-Za-z_0-9]+)" ignored "${line}")
      set(kind ${CMAKE_MATCH_1})
      set(suite ${CMAKE_MATCH_2})
      set(name ${CMAKE_MATCH_3})
      if(suite IN_LIST split AND kind MATCHES "^TEST(_F)?$")
        list(APPEND split_tests ${suite}.${name})
      elseif(suite IN_LIST split AND kind STREQUAL "TEST_P")
        list(APPEND split_tests */${suite}.${name}/*)
      else()
        string(REGEX MATCH "\\([ \t]*([A-Za-z_0-9]+)" ignored "${line}")
        list(APPEND suites ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  if(split)
    list(REMOVE_ITEM suites ${split})
  endif()
  list(REMOVE_DUPLICATES suites)
  list(SORT suites)
  set(all_suites)
  foreach(suite IN LISTS suites)
    set(patterns "${suite}.*:${suite}/*:*/${suite}.*:*/${suite}/*")
    string(APPEND all_suites ":${patterns}")
    add_test(NAME ${folder}/${suite} COMMAND ${target} --gtest_filter=${patterns})
    set_tests_properties(${folder}/${suite} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
  list(REMOVE_DUPLICATES split_tests)
  list(POP_FRONT slices slice_count)
  foreach(sliced IN LISTS slices)
    if(NOT sliced IN_LIST split_tests)
      message(FATAL_ERROR "POINT_SLICES names ${sliced}, which is no test of the suites of EACH_TEST_OF")
    endif()
  endforeach()
  foreach(test IN LISTS split_tests)
    string(APPEND all_suites ":${test}")
    string(REGEX REPLACE "^\\*/|/\\*$" "" entry "${test}")
    if(test IN_LIST slices)
      foreach(slice RANGE 1 ${slice_count})
        add_test(NAME ${folder}/${entry}/${slice}of${slice_count} COMMAND ${target} --gtest_filter=${test})
        set_tests_properties(${folder}/${entry}/${slice}of${slice_count} PROPERTIES ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen;TREVANT_TEST_POINTS=${slice}/${slice_count}")
      endforeach()
    else()
      add_test(NAME ${folder}/${entry} COMMAND ${target} --gtest_filter=${test})
      set_tests_properties(${folder}/${entry} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
  string(SUBSTRING "${all_suites}" 1 -1 all_suites)
  add_test(NAME ${folder}/others COMMAND ${target} --gtest_filter=-${all_suites})
  set_tests_properties(${folder}/others PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The layer table, src/layers.txt: one layer a line, lowest first, its kind
# (core or gui) and its folders. It gives TREVANT_FOLDERS (lowest first),
# TREVANT_LAYER_<folder> (the layer's number) and TREVANT_CORE_FOLDERS: the
# folders whose libraries need no display. They link no Qt Gui or Widgets,
# and nothing of Gui or Widgets reaches them through a precompiled header
# either.
set(TREVANT_LAYER_TABLE ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TREVANT_LAYER_TABLE})
file(STRINGS ${TREVANT_LAYER_TABLE} trevant_layer_lines REGEX "^[a-z]")
set(TREVANT_FOLDERS)
set(TREVANT_CORE_FOLDERS)
set(trevant_layer 0)
foreach(line IN LISTS trevant_layer_lines)
  math(EXPR trevant_layer "${trevant_layer} + 1")
  string(REGEX MATCHALL "[a-z]+" words "${line}")
  list(POP_FRONT words kind)
  if(NOT kind MATCHES "^(core|gui)$" OR NOT words)
    message(FATAL_ERROR "src/layers.txt: a layer is its kind (core or gui) and its folders: \"${line}\"")
  endif()
  foreach(folder IN LISTS words)
    list(APPEND TREVANT_FOLDERS ${folder})
    set(TREVANT_LAYER_${folder} ${trevant_layer})
    if(kind STREQUAL "core")
      list(APPEND TREVANT_CORE_FOLDERS ${folder})
    endif()
  endforeach()
endforeach()

# Refuses, with one line naming the folder and the target, a library of the
# table that links a folder beside or above it, or a target of ours that is
# no folder of the table, or a core folder's library that links Qt Gui or
# Widgets. Every link is looked at, the targets named inside a generator
# expression too. Called once every folder is added.
set(TREVANT_GUI_QT_TARGETS Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::SvgWidgets Qt6::OpenGL Qt6::OpenGLWidgets
  Qt6::PrintSupport)
function(trevant_check_layers)
  foreach(folder IN LISTS TREVANT_FOLDERS)
    set(target trevant_${folder})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      trevant_check_link(${folder} "${link}")
    endforeach()
  endforeach()
endfunction()

# One link of the library of `folder`. The names are taken out first: an
# if() expands its variables before it matches, so a match's CMAKE_MATCH_1
# read in the same if() would be the previous match's. A target of ours
# counts as the folder of src/ it is made in: a folder's other targets (its
# resources) are its own.
function(trevant_check_link folder link)
  string(REGEX MATCHALL "trevant_[A-Za-z0-9_]*" ours "${link}")
  foreach(linked IN LISTS ours)
    set(linked_folder "")
    if(TARGET ${linked})
      get_target_property(made_in ${linked} SOURCE_DIR)
      file(RELATIVE_PATH made_in ${PROJECT_SOURCE_DIR}/src "${made_in}")
      string(REGEX REPLACE "/.*" "" linked_folder "${made_in}")
    endif()
    if(NOT DEFINED TREVANT_LAYER_${linked_folder})
      message(FATAL_ERROR "src/${folder} links ${linked}, which is no library of a folder of src/layers.txt")
    elseif(linked STREQUAL "trevant_${folder}" OR
           (NOT linked_folder STREQUAL folder AND NOT TREVANT_LAYER_${linked_folder} LESS TREVANT_LAYER_${folder}))
      message(FATAL_ERROR "src/${folder} links ${linked}, which is not below it in src/layers.txt")
    endif()
  endforeach()
  if(folder IN_LIST TREVANT_CORE_FOLDERS)
    foreach(gui IN LISTS TREVANT_GUI_QT_TARGETS)
      string(FIND "${link}" "${gui}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "src/${folder} is a core folder and links ${gui}")
      endif()
    endforeach()
  endif()
endfunction()

# Debug information: line tables only (-g1) by default, enough for a
# backtrace with files and lines and far cheaper to compile and link than full
# -g. TREVANT_FULL_DEBUG_INFO brings back full -g, for a debugger that shows
# variables. The optimisation level stays as the build type sets it.
option(TREVANT_FULL_DEBUG_INFO "Full debug information (-g) instead of line tables (-g1)" OFF)
if(NOT TREVANT_FULL_DEBUG_INFO)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
endif()

# Precompiled headers: the Qt and standard headers that most files include,
# compiled once per kind of target and reused by every target of that kind
# (a precompiled header only fits compilations with the same flags, hence one
# per kind). With TREVANT_PCH off every file parses its own includes, which
# shows a missing #include that the precompiled header would hide.
option(TREVANT_PCH "Precompile the common Qt and standard headers" ON)
set(TREVANT_PCH_STD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <functional>
  <map> <memory> <mutex> <optional> <set> <string> <string_view> <thread> <utility> <vector>)
set(TREVANT_PCH_CORE_HEADERS ${TREVANT_PCH_STD_HEADERS}
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap>)
set(TREVANT_PCH_GUI_HEADERS ${TREVANT_PCH_CORE_HEADERS}
  <QAction> <QApplication> <QColor> <QEvent> <QFont> <QFontMetricsF> <QHBoxLayout> <QIcon>
  <QImage> <QKeyEvent> <QLabel> <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPainterPath>
  <QPixmap> <QTextLayout> <QVBoxLayout> <QWidget>)
# QtTest stays out: its headers test QT_TESTCASE_BUILDDIR, which differs
# between test programs and would make the header unfit for all but one.
set(TREVANT_PCH_CORE_TEST_HEADERS ${TREVANT_PCH_CORE_HEADERS} <gtest/gtest.h>)
set(TREVANT_PCH_GUI_TEST_HEADERS ${TREVANT_PCH_GUI_HEADERS} <gtest/gtest.h>)

# Test code (the test programs and tests/support, not the libraries they
# test) is compiled without optimisation: it runs once per test and
# optimising gtest's and Qt's templates in it cost a good part of a clean
# build. Its precompiled headers are compiled the same way, or they would not
# fit. The libraries, the application and the benchmarks keep the build
# type's optimisation.
set(TREVANT_TEST_CODE_OPTIONS -O0)
function(trevant_test_code_options target kind)
  if(kind MATCHES "_TEST$")
    target_compile_options(${target} PRIVATE ${TREVANT_TEST_CODE_OPTIONS})
  endif()
endfunction()

# The target that compiles the precompiled header of one kind (CORE, GUI,
# CORE_TEST or GUI_TEST), linked like the targets that reuse it so that its
# flags and definitions match theirs.
function(trevant_pch_donor kind out)
  set(donor trevant_pch_${kind})
  string(TOLOWER ${donor} donor)
  if(NOT TARGET ${donor})
    set(source ${PROJECT_BINARY_DIR}/pch/${donor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header ${donor}.\n")
    add_library(${donor} OBJECT ${source})
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
    if(kind MATCHES "^CORE")
      target_link_libraries(${donor} PRIVATE Qt6::Core Threads::Threads)
    else()
      target_link_libraries(${donor} PRIVATE Qt6::Widgets Threads::Threads)
    endif()
    if(kind MATCHES "_TEST$")
      target_link_libraries(${donor} PRIVATE GTest::gtest)
    endif()
    trevant_test_code_options(${donor} ${kind})
    target_precompile_headers(${donor} PRIVATE ${TREVANT_PCH_${kind}_HEADERS})
  endif()
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

# trevant_precompile_headers(<target> CORE|GUI|CORE_TEST|GUI_TEST)
function(trevant_precompile_headers target kind)
  trevant_test_code_options(${target} ${kind})
  if(NOT TREVANT_PCH)
    return()
  endif()
  trevant_pch_donor(${kind} donor)
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Unity build: the files of each library and test program are compiled a few
# at a time as one translation unit, so the precompiled header is loaded and
# Qt's (and gtest's) templates are instantiated once per batch instead of once
# per file: the larger part of a clean build's cost. Names at file scope
# (anonymous namespaces and static functions included) must therefore be
# unique within a source folder, as within a test folder; helpers that several
# files need go to one place (tests/support for tests). With TREVANT_UNITY
# off every file compiles on its own, which shows a missing #include a batch
# would hide.
# Sixteen files to a batch: every batch maps a precompiled header of
# 140–190 MB and faults its pages in, which costs a clean build more system
# time than its larger batches cost in lost parallelism (a fifth less CPU
# time than eight to a batch, and less wall time too on eight cores).
# TREVANT_UNITY_BATCH_SIZE=0 puts each target's files into one batch, which
# shows every clash of names in a folder at once.
option(TREVANT_UNITY "Compile the files of each library and test program in batches (unity build)" ON)
set(TREVANT_UNITY_BATCH_SIZE 16 CACHE STRING "Files per unity batch (0: all files of a target in one)")
function(trevant_unity_build target)
  if(TREVANT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TREVANT_UNITY_BATCH_SIZE})
    # A class in an anonymous namespace is fine in its own file, but GCC
    # warns once that file is included into a batch (Clang has no such
    # warning).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
