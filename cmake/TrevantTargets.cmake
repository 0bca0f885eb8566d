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

# The layer check, run once every folder and every test program is added.
# It looks at every target made in a folder of the layer table: in
# src/<folder>/ and below, and in tests/<folder>/ and below (the room's test
# programs and their helpers keep the room's rules). Every link counts: those
# the target links (LINK_LIBRARIES) and those it hands on
# (INTERFACE_LINK_LIBRARIES, INTERFACE_LINK_LIBRARIES_DIRECT), whichever
# CMake file wrote them. Each target a link names, inside a generator
# expression too, counts as the folder it was made in, and an alias as the
# target it stands for. Refused, one line each, naming the folder and the
# link:
#   - a target of a folder beside or above, or the target itself;
#   - a name of ours (trevant_...) that is no target;
#   - a target of ours made in no folder of the table (tests/support's only
#     for the tests; an imported target of a package is taken as it is);
#   - a generator expression that can make a name this check cannot read:
#     one that makes text (LOWER_CASE, GENEX_EVAL, a property's value...), or
#     one glued to the letters beside it;
#   - Qt Gui or Widgets in a core folder.
# It then writes, into trevant-room-links.txt in the build folder, the
# folders that the targets of each CMake file of src/ link, one line per
# file: scripts/check-house.sh holds them against what its files include.
set(TREVANT_GUI_QT_TARGETS Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::SvgWidgets Qt6::OpenGL Qt6::OpenGLWidgets
  Qt6::PrintSupport)
# The generator expressions whose names all stand in the link as written:
# wrappers, conditions and the target's objects (Qt's resources).
set(TREVANT_READABLE_LINK_EXPRESSIONS 0 1 LINK_ONLY BUILD_INTERFACE INSTALL_INTERFACE TARGET_OBJECTS TARGET_NAME
  TARGET_NAME_IF_EXISTS TARGET_EXISTS AND OR NOT BOOL STREQUAL EQUAL IF CONFIG PLATFORM_ID CXX_COMPILER_ID
  COMPILE_LANGUAGE LINK_LANGUAGE)
set(TREVANT_ROOM_LINKS_FILE ${PROJECT_BINARY_DIR}/trevant-room-links.txt)

function(trevant_check_layers)
  set(room_links "")
  trevant_check_directory(${PROJECT_SOURCE_DIR} room_links)
  file(WRITE ${TREVANT_ROOM_LINKS_FILE} "${room_links}")
endfunction()

# Checks the targets made in `directory` when it is a folder of the table's
# (or below one), then the directories added below it. A directory of src/
# adds its line to the variable `lines`.
function(trevant_check_directory directory lines)
  file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${directory})
  trevant_room_of_place("${place}" top folder)
  if(folder IN_LIST TREVANT_FOLDERS)
    get_directory_property(made DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
    get_directory_property(imported DIRECTORY ${directory} IMPORTED_TARGETS)
    set(linked_folders "")
    foreach(target IN LISTS made imported)
      # An imported target made in a folder is seen only there and below, by
      # that folder's own targets; scripts/check-house.sh follows what it links.
      if(NOT TARGET ${target})
        continue()
      endif()
      trevant_check_target(${target} ${top} ${folder} target_folders)
      list(APPEND linked_folders ${target_folders})
    endforeach()
    if(top STREQUAL "src")
      list(REMOVE_DUPLICATES linked_folders)
      list(REMOVE_ITEM linked_folders ${folder})
      list(SORT linked_folders)
      list(JOIN linked_folders " " linked_folders)
      string(APPEND ${lines} "${place}: ${linked_folders}\n")
    endif()
  endif()
  get_directory_property(below DIRECTORY ${directory} SUBDIRECTORIES)
  foreach(subdirectory IN LISTS below)
    trevant_check_directory(${subdirectory} ${lines})
  endforeach()
  set(${lines} "${${lines}}" PARENT_SCOPE)
endfunction()

# The top folder (src or tests) and the folder below it of a place relative
# to the project ("src/tasks/standins": src and tasks).
function(trevant_room_of_place place top_out folder_out)
  set(top "")
  set(folder "")
  if(place MATCHES "^(src|tests)/([^/]+)")
    set(top ${CMAKE_MATCH_1})
    set(folder ${CMAKE_MATCH_2})
  endif()
  set(${top_out} "${top}" PARENT_SCOPE)
  set(${folder_out} "${folder}" PARENT_SCOPE)
endfunction()

# Checks every link of `target`, made in `top`/`folder`; answers in
# `folders_out` the folders of the table it links.
function(trevant_check_target target top folder folders_out)
  set(links "")
  get_target_property(imported ${target} IMPORTED)
  set(properties INTERFACE_LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
  if(NOT imported)
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property IN LISTS properties)
    get_target_property(values ${target} ${property})
    if(values)
      list(APPEND links ${values})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(folders "")
  foreach(link IN LISTS links)
    trevant_check_link(${target} ${top} ${folder} "${link}" link_folders)
    list(APPEND folders ${link_folders})
  endforeach()
  set(${folders_out} "${folders}" PARENT_SCOPE)
endfunction()

# One link of `target`, made in `top`/`folder`. Every name in it that is a
# target is looked at, whatever generator expressions wrap it; answers in
# `folders_out` the folders of the table it names.
function(trevant_check_link target top folder link folders_out)
  set(where "${top}/${folder}")
  trevant_unreadable_link("${link}" unreadable)
  if(unreadable)
    message(SEND_ERROR "${where} links ${link}: ${unreadable}, whose target this check cannot read; "
      "name the target")
  endif()
  if(folder IN_LIST TREVANT_CORE_FOLDERS)
    foreach(gui IN LISTS TREVANT_GUI_QT_TARGETS)
      string(FIND "${link}" "${gui}" at)
      if(NOT at EQUAL -1)
        message(SEND_ERROR "${where} is a core folder and links ${gui}")
      endif()
    endforeach()
  endif()
  # The names a link holds: what stands between the expressions' marks.
  string(REGEX REPLACE "\\$<[A-Za-z0-9_-]*:?" ";" words "${link}")
  string(REGEX REPLACE "[>,]" ";" words "${words}")
  set(folders "")
  foreach(word IN LISTS words)
    string(REGEX REPLACE "^:+" "" word "${word}")
    if(word STREQUAL "")
      continue()
    elseif(NOT TARGET ${word})
      if(word MATCHES "^trevant_")
        message(SEND_ERROR "${where} links ${word}, which is no library of a folder of src/layers.txt")
      endif()
      continue()
    endif()
    set(linked ${word})
    set(shown ${word})
    get_target_property(aliased ${word} ALIASED_TARGET)
    if(aliased)
      set(linked ${aliased})
      set(shown "${word} (an alias of ${aliased})")
    endif()
    get_target_property(made_in ${linked} SOURCE_DIR)
    if(made_in)
      file(RELATIVE_PATH made_in ${PROJECT_SOURCE_DIR} "${made_in}")
    else()
      set(made_in "")
    endif()
    trevant_room_of_place("${made_in}" linked_top linked_folder)
    get_target_property(linked_imported ${linked} IMPORTED)
    if(linked_folder IN_LIST TREVANT_FOLDERS)
      list(APPEND folders ${linked_folder})
      if(linked STREQUAL target OR
         (NOT linked_folder STREQUAL folder AND NOT TREVANT_LAYER_${linked_folder} LESS TREVANT_LAYER_${folder}))
        message(SEND_ERROR "${where} links ${shown}, which is not below it in src/layers.txt")
      endif()
    elseif(made_in MATCHES "^tests/support(/|$)")
      if(NOT top STREQUAL "tests")
        message(SEND_ERROR "${where} links ${shown}, which is the tests' support: only tests may link it")
      endif()
    elseif(NOT linked_imported)
      message(SEND_ERROR "${where} links ${shown}, which is no library of a folder of src/layers.txt "
        "(it is made in '${made_in}')")
    endif()
  endforeach()
  set(${folders_out} "${folders}" PARENT_SCOPE)
endfunction()

# Why the generator expressions of `link` may make a name that is not
# written in it, or nothing when every name they can give is written there.
function(trevant_unreadable_link link why_out)
  set(why "")
  string(REGEX MATCHALL "\\$<[A-Za-z0-9_-]*" operators "${link}")
  foreach(operator IN LISTS operators)
    string(SUBSTRING "${operator}" 2 -1 operator)
    if(NOT operator STREQUAL "" AND NOT operator IN_LIST TREVANT_READABLE_LINK_EXPRESSIONS AND
       NOT operator STREQUAL "TARGET_PROPERTY")
      set(why "\$<${operator}:...> makes a name")
    endif()
  endforeach()
  # A property's value can be any name; as a part of a condition it only
  # says yes or no.
  string(REGEX REPLACE "\\$<(BOOL|STREQUAL|EQUAL):\\$<TARGET_PROPERTY:" "" outside_conditions "${link}")
  if(outside_conditions MATCHES "\\$<TARGET_PROPERTY:")
    set(why "\$<TARGET_PROPERTY:...> gives a property's value as a name")
  endif()
  # Letters written against an expression make one name with what it gives.
  if(link MATCHES "[A-Za-z0-9_.+-]\\$<" OR link MATCHES ">[A-Za-z0-9_.+-]")
    set(why "an expression glued to the letters beside it makes one name of both")
  endif()
  set(${why_out} "${why}" PARENT_SCOPE)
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
