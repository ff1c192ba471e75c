# Warnings for the project's own code; JUCE's headers stay as they are.
function(tolva_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # False positives from JUCE's ListenerList in optimised builds.
    target_compile_options(${target} PRIVATE -Wno-dangling-pointer)
  endif()
endfunction()
