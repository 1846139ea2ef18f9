cmake_minimum_required(VERSION 3.25)

# Checks that the includes of src/ point one way, by the folder each include names:
#  - every include of the program's own headers names its folder from src/, and the header is there;
#  - no file outside src/app includes a header of src/app;
#  - the folders without widgets include no Qt Widgets header and no header of a widgets folder;
#  - the file format includes nothing of the sweep's folders, and no display text;
#  - the settings are made once, at start-up, and handed to whatever needs them;
#  - the main window's helpers (the file commands, the exports, the analysis window, the menus and
#    surfaces it builds) work on the sweep document and never include the main window.
# Run as: cmake -DSOURCE_DIR=<repo>/src -DWIDGETS_INCLUDE_DIR=<QtWidgets headers> -P check_layers.cmake

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/Q*")

# Folders whose code has no widgets, and folders of widgets.
set(plain_folders numbertext link link/protocol link/serial settings ui/texts ui/drawing sweepdata files sim ports headless
    analysis tune tone sweep scope diagnostic stublengths calibration feedline)
set(widget_folders app mainwindow ui tune/widgets diagnostic/widgets stublengths/widgets calibration/widgets)
# The sweep's folders, which the file format stays below.
set(sweep_folders analysis sweep scope mainwindow)

set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include [<\"]")
  get_filename_component(folder "${source}" DIRECTORY)
  if(NOT folder MATCHES "^app" AND NOT folder STREQUAL "settings" AND NOT source STREQUAL "headless/main.cpp")
    file(STRINGS "${SOURCE_DIR}/${source}" made REGEX "AppSettings(\\(\\)| [a-z][A-Za-z0-9_]*;)")
    if(made)
      list(APPEND faults "${source}: makes settings of its own instead of using those it is given")
    endif()
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      get_filename_component(header_folder "${header}" DIRECTORY)
      if(header MATCHES "^ui_|_autogen/|\\.moc$")
        continue()
      endif()
      if(header_folder STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/${header}")
        list(APPEND faults "${source}: includes ${header}, which does not name its folder under src/")
        continue()
      endif()
      if(header_folder STREQUAL "app" AND NOT folder STREQUAL "app")
        list(APPEND faults "${source}: includes ${header} of src/app")
      endif()
      if(folder IN_LIST plain_folders AND header_folder IN_LIST widget_folders)
        list(APPEND faults "${source}: includes the window header ${header}")
      endif()
      if(folder STREQUAL "mainwindow" AND NOT source MATCHES "^mainwindow/mainwindow\\." AND
         header STREQUAL "mainwindow/mainwindow.h")
        list(APPEND faults "${source}: includes the main window")
      endif()
      if(folder STREQUAL "files" AND header STREQUAL "ui/texts/displaytexts.h")
        list(APPEND faults "${source}: includes the display texts")
      endif()
      if(folder STREQUAL "files" AND header_folder IN_LIST sweep_folders)
        list(APPEND faults "${source}: includes ${header} of the sweep")
      endif()
    elseif(line MATCHES "^#include <([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      get_filename_component(name "${header}" NAME)
      if(folder IN_LIST plain_folders AND (name IN_LIST widget_headers OR header MATCHES "^QtWidgets/"))
        list(APPEND faults "${source}: includes the Qt Widgets header ${header}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources n)
message(STATUS "${n} source files: includes point one way")
