cmake_minimum_required(VERSION 3.25)

# Checks that a built program loads no Qt Widgets library: what it needs, as the dynamic loader
# reads it from the program itself.
# Run as: cmake -DREADELF=<readelf> -DPROGRAM=<path> -P check_program_libraries.cmake

execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROGRAM} failed: ${result}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} needs no library at all, which cannot be right:\n${dynamic}")
endif()
foreach(line IN LISTS needed)
  if(line MATCHES "libQt6Widgets")
    message(FATAL_ERROR "${PROGRAM} loads Qt Widgets: ${line}")
  endif()
endforeach()
list(LENGTH needed n)
message(STATUS "${PROGRAM}: ${n} libraries, none of them Qt Widgets")
