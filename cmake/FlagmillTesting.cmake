# flagmill_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...> [LABEL unit])
#   One GoogleTest executable per unit, linking the library under test.
# flagmill_add_qtest(NAME <name> SOURCES <files...> LIBS <targets...> [LABEL widget])
#   A widget test on GoogleTest that runs under the offscreen platform.
include_guard(GLOBAL)

function(flagmill_add_gtest)
    cmake_parse_arguments(ARG "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    find_package(GTest REQUIRED)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${ARG_LABEL}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A widget test: GoogleTest cases that drive real Qt widgets with Qt Test's
# event helpers, run under the offscreen platform through one shared main.
function(flagmill_add_widget_test)
    cmake_parse_arguments(ARG "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL widget)
    endif()
    find_package(GTest REQUIRED)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} flagmill_widget_test_support)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${ARG_LABEL}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
