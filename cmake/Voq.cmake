# One helper per kind of target, used by every folder, so that layering shows in one place:
# a library names the libraries below it in DEPS and nothing else links behind its back.

set(VOQ_WARNINGS -Wall -Wextra)

# voq_add_library(NAME name SOURCES ... [DEPS ...] [PUBLIC_LIBS ...])
function(voq_add_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT A_SOURCES)
    # A library with no sources yet still carries its dependencies to whoever links it.
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS} ${A_PUBLIC_LIBS})
    return()
  endif()
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${VOQ_WARNINGS})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# voq_add_test(NAME name SOURCES ... [DEPS ...] [DATABASE] [ENVIRONMENT VAR=value ...])
# DATABASE tests share the run's throwaway cluster, started by the cluster fixture.
function(voq_add_test)
  if(NOT VOQ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "DATABASE" "NAME" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(NOT A_SOURCES)
    return()  # an area with no tests yet
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${VOQ_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} voq_testing GTest::gtest GTest::gmock)
  # The build tree, where the tests find the programs the build makes (the connector stand-in).
  target_compile_definitions(${A_NAME} PRIVATE VOQ_BUILD_ROOT="${PROJECT_BINARY_DIR}")
  set(props LABELS unit)
  if(A_DATABASE)
    set(props LABELS database FIXTURES_REQUIRED voq_cluster)
  endif()
  if(A_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${A_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# voq_add_tool(NAME name SOURCES ... [DEPS ...])
function(voq_add_tool)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${VOQ_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
endfunction()

# The schema bundle: the SQL prelude, then every area's schema/NNN_*.sql in the order of
# building, then every area's schema/functions/*.sql, compiled into the program so that the
# installer needs no files at run time.
function(voq_bundle_schema_files)
  set(files ${PROJECT_SOURCE_DIR}/platform/db/prelude.sql)
  foreach(area IN LISTS VOQ_AREAS)
    file(GLOB area_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${area}/schema/[0-9][0-9][0-9]_*.sql)
    list(SORT area_files)
    list(APPEND files ${area_files})
  endforeach()
  # Then every area's server functions, one file each, which the installer applies again on
  # every run (see schema_installer.h).
  foreach(area IN LISTS VOQ_AREAS)
    file(GLOB area_functions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${area}/schema/functions/*.sql)
    list(SORT area_functions)
    list(APPEND files ${area_functions})
  endforeach()
  set(out ${PROJECT_BINARY_DIR}/generated/schema_bundle.cpp)
  string(REPLACE ";" "|" files_arg "${files}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFILES=${files_arg} -DROOT=${PROJECT_SOURCE_DIR} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/schema_bundle.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/schema_bundle.cmake
    COMMENT "Bundling schema files"
    VERBATIM)
  target_sources(voq_schema_bundle PRIVATE ${out})
endfunction()

# voq_add_area(AREA name [AFTER area] [EXCLUDE path...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# An area's two libraries. voq_<area>_engine: every source of the area outside screens/, tests/
# and schema/ (and the EXCLUDE paths, built on their own), on the engine of the area before it;
# it never links the form layer. voq_<area>_screens: every source under screens/, on every
# engine (voq_engines) and the screens of the area before it.
function(voq_add_area)
  cmake_parse_arguments(A "" "AREA;AFTER" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/${A_AREA})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(engine)
  set(screens)
  foreach(file IN LISTS all)
    file(RELATIVE_PATH rel ${root} ${file})
    if(rel MATCHES "(^|/)(tests|schema)/")
      continue()
    endif()
    set(excluded FALSE)
    foreach(path IN LISTS A_EXCLUDE)
      string(FIND "${rel}" "${path}" at)
      if(at EQUAL 0)
        set(excluded TRUE)
      endif()
    endforeach()
    if(excluded)
      continue()
    elseif(rel MATCHES "^screens/")
      list(APPEND screens ${file})
    else()
      list(APPEND engine ${file})
    endif()
  endforeach()
  if(A_AFTER)
    set(engine_below voq_${A_AFTER}_engine)
    set(screens_below voq_${A_AFTER}_screens)
  else()
    set(engine_below voq_db voq_reports)
    set(screens_below voq_ui voq_reports)
  endif()
  voq_add_library(NAME voq_${A_AREA}_engine SOURCES ${engine} DEPS ${engine_below}
                  PUBLIC_LIBS ${A_PUBLIC_LIBS} PRIVATE_LIBS ${A_PRIVATE_LIBS})
  voq_add_library(NAME voq_${A_AREA}_screens SOURCES ${screens}
                  DEPS voq_${A_AREA}_engine voq_engines ${screens_below}
                  PUBLIC_LIBS ${A_PUBLIC_LIBS} PRIVATE_LIBS ${A_PRIVATE_LIBS})
endfunction()
