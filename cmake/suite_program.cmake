# suite_program(NAME CORE files... [MAIN file] [LIBS libs...] [MAIN_LIBS libs...])
#
# Makes a program from its folder: NAME_core, a static library of the CORE files that the
# tests, benchmarks and fuzz targets link too (with common and LIBS), and the program NAME
# from MAIN (main.cpp unless given), linked with MAIN_LIBS first, then NAME_core. Every source
# is listed: a listed file that is missing, or a .cpp of the folder that is not listed, stops
# the configure step instead of leaving a program out or a file unbuilt.
function(suite_program name)
  # HELPERS: the files of further programs and libraries of the folder, made by the folder
  # itself.
  cmake_parse_arguments(P "" "MAIN" "CORE;LIBS;MAIN_LIBS;HELPERS" ${ARGN})
  if(NOT P_MAIN)
    set(P_MAIN main.cpp)
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(file ${P_CORE} ${P_MAIN} ${P_HELPERS})
    if(NOT EXISTS ${dir}/${file})
      message(FATAL_ERROR "${name}: ${file} is listed but ${dir}/${file} does not exist")
    endif()
  endforeach()
  file(GLOB present RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(file ${present})
    if(NOT file IN_LIST P_CORE AND NOT file STREQUAL P_MAIN AND NOT file IN_LIST P_HELPERS)
      message(FATAL_ERROR "${name}: ${dir}/${file} is not listed in ${dir}/CMakeLists.txt")
    endif()
  endforeach()

  add_library(${name}_core STATIC ${P_CORE})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC common ${P_LIBS})
  add_executable(${name} ${P_MAIN})
  target_link_libraries(${name} PRIVATE ${P_MAIN_LIBS} ${name}_core)
endfunction()
