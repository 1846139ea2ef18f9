cmake_minimum_required(VERSION 3.25)

# Checks that the libraries link one way, through all they reach:
#  - the libraries without widgets reach no Qt Widgets, so a program without a display links them,
#    and quendral-sweep, that program, reaches none either;
#  - the file format reaches no display text and no window;
#  - what every window shares (quendral_ui) reaches no analyser link;
#  - no library reaches the start-up (quendral_app).
# Run as: cmake -DGRAPH=<target_graph.txt> -P check_target_layers.cmake

file(STRINGS "${GRAPH}" lines)
set(libraries "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
  set(target "${CMAKE_MATCH_1}")
  string(REPLACE "|" ";" links "${CMAKE_MATCH_2}")
  set(links_${target} "${links}")
  list(APPEND libraries "${target}")
endforeach()

# Everything `target` reaches, itself not included.
function(reach target out)
  set(seen "")
  set(todo ${links_${target}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen "${next}")
      if(DEFINED links_${next})
        list(APPEND todo ${links_${next}})
      endif()
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

set(plain quendral_numbertext quendral_protocol quendral_link quendral_settings quendral_uitexts quendral_uidrawing quendral_sweepdata
    quendral_files quendral_sim quendral_analysis quendral_tune quendral_tone quendral_sweep quendral_scope quendral_diagnosticcore quendral_calibrationcore
    quendral_stublengthcore quendral_ports quendral_headless quendral_feedline quendral-sweep)
set(faults "")
foreach(target IN LISTS libraries)
  reach(${target} reached)
  if(target IN_LIST plain AND "Qt6::Widgets" IN_LIST reached)
    list(APPEND faults "${target} reaches Qt6::Widgets")
  endif()
  if(NOT target STREQUAL "quendral_app" AND "quendral_app" IN_LIST reached)
    list(APPEND faults "${target} reaches quendral_app")
  endif()
endforeach()
reach(quendral_files files_reach)
foreach(forbidden quendral_uitexts quendral_ui)
  if(forbidden IN_LIST files_reach)
    list(APPEND faults "quendral_files reaches ${forbidden}")
  endif()
endforeach()
reach(quendral_ui ui_reach)
if(quendral_link IN_LIST ui_reach OR quendral_protocol IN_LIST ui_reach)
  list(APPEND faults "quendral_ui reaches the analyser link")
endif()
foreach(target IN LISTS plain)
  if(NOT target IN_LIST libraries)
    list(APPEND faults "${target} is not among the libraries: the check is out of date")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Links against the layers:\n  ${text}")
endif()
list(LENGTH libraries n)
message(STATUS "${n} libraries: links point one way")
