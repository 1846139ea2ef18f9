cmake_minimum_required(VERSION 3.25)

# Checks that the libraries' includes point one way:
#  - no file outside src/app includes a header that lives in src/app;
#  - the libraries without widgets include no Qt Widgets header and no header of a widgets folder;
#  - the file format includes nothing of the sweep's folders, and no display text;
#  - the settings are made once, at start-up, and handed to whatever needs them;
#  - the main window's helpers (the file commands, the exports, the analysis window, the menus and
#    surfaces it builds) work on the sweep document and never include the main window.
# Run as: cmake -DSOURCE_DIR=<repo>/src -DWIDGETS_INCLUDE_DIR=<QtWidgets headers> -P check_layers.cmake

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")

function(headers_in folder out)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}/${folder}" "${SOURCE_DIR}/${folder}/*.h")
  set(names "")
  foreach(f IN LISTS found)
    get_filename_component(name "${f}" NAME)
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

headers_in(app app_headers)
headers_in(sweep sweep_headers)
file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/Q*")
set(widget_folder_headers "")
foreach(folder sweep/widgets diagnostic/widgets stublengths/widgets calibration/widgets)
  headers_in(${folder} names)
  list(APPEND widget_folder_headers ${names})
endforeach()

# Folders, and the top level of folders, whose code has no widgets.
set(plain_prefixes "numbertext/" "link/" "settings/" "ui/texts/" "sweepdata/" "files/" "sim/" "ports/" "headless/")
set(plain_tops "sweep" "diagnostic" "stublengths" "calibration")

set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include [<\"]")
  get_filename_component(folder "${source}" DIRECTORY)
  set(plain FALSE)
  foreach(prefix IN LISTS plain_prefixes)
    string(FIND "${source}" "${prefix}" at)
    if(at EQUAL 0)
      set(plain TRUE)
    endif()
  endforeach()
  if(folder IN_LIST plain_tops)
    set(plain TRUE)
  endif()
  if(NOT source MATCHES "^(app|settings)/")
    file(STRINGS "${SOURCE_DIR}/${source}" made REGEX "AppSettings(\\(\\)| [a-z][A-Za-z0-9_]*;)")
    if(made)
      list(APPEND faults "${source}: makes settings of its own instead of using those it is given")
    endif()
  endif()
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    get_filename_component(name "${header}" NAME)
    if(NOT folder STREQUAL "app" AND name IN_LIST app_headers)
      list(APPEND faults "${source}: includes ${header} of src/app")
    endif()
    if(plain AND (name IN_LIST widget_headers OR header MATCHES "^QtWidgets/"))
      list(APPEND faults "${source}: includes the Qt Widgets header ${header}")
    endif()
    if(plain AND name IN_LIST widget_folder_headers)
      list(APPEND faults "${source}: includes the window header ${header}")
    endif()
    if(source MATCHES "^sweep/widgets/" AND NOT source MATCHES "^sweep/widgets/mainwindow\\." AND
       name STREQUAL "mainwindow.h")
      list(APPEND faults "${source}: includes the main window")
    endif()
    if(source MATCHES "^files/" AND name STREQUAL "displaytexts.h")
      list(APPEND faults "${source}: includes the display texts")
    endif()
    if(source MATCHES "^files/" AND name IN_LIST sweep_headers)
      list(APPEND faults "${source}: includes ${header} of the sweep")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources n)
message(STATUS "${n} source files: includes point one way")
