# The VST3 client is built from a copy of JUCE's plug-in client module (and the one header of
# juce_audio_processors its buffer mapping comes from) in the build tree, and juce_gui_basics
# from a copy of its source and its Linux window, with the fixes in cmake/juce-patches applied;
# the installed JUCE stays as it is. The copy is made again only when a patch or the JUCE folder
# changes.
function(tolva_use_patched_juce vst3_target)
  find_program(TOLVA_PATCH patch REQUIRED)
  set(patched "${CMAKE_BINARY_DIR}/juce-patched")
  set(modules "${patched}/modules")
  file(GLOB patches CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch")
  list(SORT patches)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})

  set(wanted "${JUCE_MODULES_DIR}")
  foreach(p IN LISTS patches)
    file(SHA256 "${p}" hash)
    string(APPEND wanted " ${hash}")
  endforeach()
  set(stamp "${patched}/applied.txt")
  set(applied "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" applied)
  endif()

  if(NOT applied STREQUAL wanted)
    file(REMOVE_RECURSE "${patched}")
    file(COPY "${JUCE_MODULES_DIR}/juce_audio_plugin_client" DESTINATION "${modules}")
    file(COPY "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/juce_VST3Common.h"
         DESTINATION "${modules}/juce_audio_processors/format_types")
    file(COPY "${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp" DESTINATION "${modules}/juce_gui_basics")
    file(COPY "${JUCE_MODULES_DIR}/juce_gui_basics/native/juce_linux_Windowing.cpp"
         DESTINATION "${modules}/juce_gui_basics/native")
    # A copy keeps the installed files' times, older than what was built from the last copy.
    file(GLOB_RECURSE copied "${modules}/*")
    file(TOUCH_NOCREATE ${copied})
    foreach(p IN LISTS patches)
      execute_process(COMMAND "${TOLVA_PATCH}" -p1 --batch --forward --no-backup-if-mismatch
                              -d "${modules}" -i "${p}"
                      RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
      if(failed)
        file(REMOVE_RECURSE "${patched}")
        message(FATAL_ERROR "The JUCE patch ${p} does not apply to ${JUCE_MODULES_DIR}:\n${said}")
      endif()
    endforeach()
    file(WRITE "${stamp}" "${wanted}")
  endif()

  # The wrapper's sources from the copy, and the copy's headers ahead of the installed ones.
  get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/" "${modules}/")
  set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${sources})
  target_include_directories(${vst3_target} BEFORE PRIVATE "${modules}")

  # The module's source from the copy: the patched window is found beside it, and every other
  # file it includes (its header too, so there is one of each) in the installed module.
  set(gui_basics "${modules}/juce_gui_basics/juce_gui_basics.cpp")
  get_target_property(sources juce_gui_basics INTERFACE_SOURCES)
  list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp$" "${gui_basics}")
  set_property(TARGET juce_gui_basics PROPERTY INTERFACE_SOURCES ${sources})
  set_source_files_properties("${gui_basics}" PROPERTIES
    INCLUDE_DIRECTORIES "${JUCE_MODULES_DIR}/juce_gui_basics" SKIP_PRECOMPILE_HEADERS ON)
  set(TOLVA_PATCHED_JUCE_MODULES "${modules}" PARENT_SCOPE)
endfunction()
