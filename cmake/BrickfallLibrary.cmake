# brickfall_library(NAME DIRS DEPS...): a static library from every .cpp under DIRS (one folder,
# or a ;-list of folders; a folder written "!dir" is left out, for a subfolder that belongs to
# another library). Headers are included by their path from the project root
# ("engine/core/Log.h").
function(brickfall_library name dirs)
    set(sources "")
    set(excluded "")
    foreach(dir ${dirs})
        if(dir MATCHES "^!(.*)")
            list(APPEND excluded "${CMAKE_MATCH_1}")
        else()
            file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
            list(APPEND sources ${dir_sources})
        endif()
    endforeach()
    foreach(dir ${excluded})
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# brickfall_test(NAME DIR DEPS...): one GoogleTest binary from every .cpp under DIR,
# each test registered with CTest.
function(brickfall_test name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock GTest::gtest_main)
    # The sanitizers make a whole race several times slower.
    set(timeout 300)
    if(BRICKFALL_SANITIZE)
        set(timeout 900)
    endif()
    # A caller may set BRICKFALL_TEST_PROPERTIES for one binary's tests.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout}
                         ${BRICKFALL_TEST_PROPERTIES})
endfunction()
