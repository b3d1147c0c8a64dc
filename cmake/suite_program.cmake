# suite_program(NAME CORE files... [GL files...] [MAIN file] [LIBS libs...] [MAIN_LIBS libs...])
#
# Makes a program from its folder: NAME_core, a static library of the CORE files, which call no
# OpenGL, GLU or GLUT (with common and LIBS): what the pure tests and the fuzz targets link;
# NAME_gl, the GL files over NAME_core and common_gl: what the program, the GL and end-to-end
# tests and the benchmarks link; and the program NAME from MAIN (main.cpp unless given), linked
# with MAIN_LIBS first, then NAME_gl. NAME_core never calls into NAME_gl: a pure test that
# reached a GL file would not link. Every source is listed: a listed file that is missing, or a
# .cpp of the folder that is not listed, stops the configure step instead of leaving a program
# out or a file unbuilt.
function(suite_program name)
  # HELPERS: the files of further programs and libraries of the folder, made by the folder
  # itself.
  cmake_parse_arguments(P "" "MAIN" "CORE;GL;LIBS;MAIN_LIBS;HELPERS" ${ARGN})
  if(NOT P_MAIN)
    set(P_MAIN main.cpp)
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(file ${P_CORE} ${P_GL} ${P_MAIN} ${P_HELPERS})
    if(NOT EXISTS ${dir}/${file})
      message(FATAL_ERROR "${name}: ${file} is listed but ${dir}/${file} does not exist")
    endif()
  endforeach()
  file(GLOB present RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(file ${present})
    if(NOT file IN_LIST P_CORE AND NOT file IN_LIST P_GL AND NOT file STREQUAL P_MAIN
       AND NOT file IN_LIST P_HELPERS)
      message(FATAL_ERROR "${name}: ${dir}/${file} is not listed in ${dir}/CMakeLists.txt")
    endif()
  endforeach()

  add_library(${name}_core STATIC ${P_CORE})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC common ${P_LIBS})
  set_property(GLOBAL APPEND PROPERTY suite_gl_free_libraries ${name}_core)
  if(P_GL)
    add_library(${name}_gl STATIC ${P_GL})
    target_link_libraries(${name}_gl PUBLIC ${name}_core common_gl)
  else()
    add_library(${name}_gl INTERFACE)
    target_link_libraries(${name}_gl INTERFACE ${name}_core)
  endif()
  add_executable(${name} ${P_MAIN})
  target_link_libraries(${name} PRIVATE ${P_MAIN_LIBS} ${name}_gl)
endfunction()
