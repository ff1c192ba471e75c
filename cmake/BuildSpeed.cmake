# What keeps a build cheap: ccache for compiles seen before, lld for the large test programs'
# links (either used only when installed; scripts/setup installs both), and the program's own
# sources and the tests compiled a few to a unit.

# A launcher given from outside (CMAKE_CXX_COMPILER_LAUNCHER in the environment) is kept. ccache
# takes a precompiled header's compiles only when told not to hash the header's definitions and
# times (the header's own inputs are hashed all the same), and no source here reads the date.
find_program(TOLVA_CCACHE_PROGRAM ccache)
if(TOLVA_CCACHE AND TOLVA_CCACHE_PROGRAM)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
          CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TOLVA_CCACHE_PROGRAM})
    endif()
  endforeach()
endif()

if(TOLVA_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TOLVA_HAVE_LLD)
  if(TOLVA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
    # GNU ld gathers the start-up, cold and exit code in their own stretches; lld only when
    # asked. Otherwise every file's static initialiser lies beside its code, and running them
    # at start brings nearly the whole program into memory.
    add_link_options(-Wl,-z,keep-text-section-prefix)
  endif()
endif()

# Compiler passes hand their output over in memory: a nearly full temporary folder must not fail
# a build that has room for its own objects.
add_compile_options(-pipe)

# Most of a source's compile is JUCE's headers: a unit of several sources of one folder reads them
# once, which makes a whole build far cheaper. A unit holds only sources that pull in the same
# namespaces at file scope, so none sees a name its own file does not; a source that defines a
# macro or sets a pragma compiles alone, as these would reach the sources after it. So does one
# that keeps colours of its own (the interface's files name theirs alike: ink, paper, red) and one
# given SKIP_UNITY_BUILD_INCLUSION (with the reason beside it). With the headers precompiled, what
# a unit costs is mostly the code it makes, and a larger unit makes the inline and template
# functions its sources share once (16 to a unit take about 6 % less than 8).
option(TOLVA_UNITY "Compile the program's own sources a few to a unit" ON)
set(TOLVA_UNITY_SIZE 16 CACHE STRING "Sources compiled as one unit")
function(tolva_unity_sources target)
  if(NOT TOLVA_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A type of one file's anonymous namespace is one of a header's to GCC once the file is included.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(source IN LISTS ARGN)
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(alone OR NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${source} leaks
         REGEX "^[ \t]*#[ \t]*(define|undef|pragma)|^(static )?(const|constexpr) +(juce::)?Colour ")
    if(leaks)
      continue()
    endif()
    file(STRINGS ${source} namespaces REGEX "^using namespace ")
    string(SHA1 namespaces "${namespaces}")
    string(SUBSTRING ${namespaces} 0 6 namespaces)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}_${namespaces}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR unit "${count_${key}} / ${TOLVA_UNITY_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${key}_${unit})
  endforeach()
endfunction()

# What is left of a unit's compile is mostly reading JUCE's headers: the shared code's sources read
# them from one precompiled header, and the test programs' from another that holds GoogleTest's
# too (made for the first program, the others reuse it: the same flags but for a few definitions
# the headers never read). Each header so read comes before a source's own lines, so a source whose
# definition, undefinition or pragma precedes one of its includes (which that would change) reads
# its headers itself, as do JUCE's own module sources (the shared code's CMakeLists lists these).
option(TOLVA_PCH "Read JUCE's headers precompiled" ON)
set(tolva_pch_headers
  <juce_audio_utils/juce_audio_utils.h> <juce_audio_formats/juce_audio_formats.h> <juce_dsp/juce_dsp.h>
  <juce_gui_extra/juce_gui_extra.h> <juce_cryptography/juce_cryptography.h>)
# tolva_precompiled_headers(target <REUSE_FROM other | HEADERS header...> SOURCES source...)
function(tolva_precompiled_headers target)
  if(NOT TOLVA_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 pch "" "REUSE_FROM" "HEADERS;SOURCES")
  foreach(source IN LISTS pch_SOURCES)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*(define|undef|pragma|include)")
    set(before "")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include" AND before)
        set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        break()
      elseif(NOT line MATCHES "#[ \t]*(include|pragma[ \t]+once)")
        set(before ON)
      endif()
    endforeach()
  endforeach()
  if(pch_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${pch_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${pch_HEADERS})
  endif()
endfunction()
