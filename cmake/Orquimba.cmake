# orq_add_test(NAME SOURCES src... LIBS lib... [TIMEOUT s])
# A Qt Test executable run by CTest on the offscreen platform.
function(orq_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ORQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ORQ_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ORQ_PROGRAM_DIR="${ORQ_PROGRAM_DIR}"
    ORQ_SHARED_DIR="${ORQ_SHARED_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts/truetype")
endfunction()
