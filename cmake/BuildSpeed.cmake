# What keeps a build cheap: ccache for compiles seen before, lld for the large test programs'
# links. Either is used only when installed (scripts/setup installs both).

# A launcher given from outside (CMAKE_CXX_COMPILER_LAUNCHER in the environment) is kept.
find_program(TOLVA_CCACHE_PROGRAM ccache)
if(TOLVA_CCACHE AND TOLVA_CCACHE_PROGRAM)
  foreach(lang C CXX)
    if(NOT CMAKE_${lang}_COMPILER_LAUNCHER)
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${TOLVA_CCACHE_PROGRAM})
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
