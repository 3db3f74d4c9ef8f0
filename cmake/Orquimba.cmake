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

# orq_embed_assets(TARGET NAME name PREFIX /prefix FILES f...)
# Embeds pictures that the sample builder draws into ORQ_ASSETS_DIR (target orq_assets) as Qt
# resources of TARGET, under PREFIX with their file names. Does nothing without the builder.
function(orq_embed_assets target)
  cmake_parse_arguments(A "" "NAME;PREFIX" "FILES" ${ARGN})
  if(NOT DEFINED ORQ_ASSETS_DIR OR NOT TARGET orq_assets)
    return()
  endif()
  set(caminhos)
  foreach(f ${A_FILES})
    list(APPEND caminhos ${ORQ_ASSETS_DIR}/${f})
  endforeach()
  set_source_files_properties(${caminhos} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} ${A_NAME} PREFIX ${A_PREFIX} BASE ${ORQ_ASSETS_DIR} FILES ${caminhos})
  add_dependencies(${target} orq_assets)
endfunction()
