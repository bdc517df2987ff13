# Built as Debian builds its packages (dpkg-buildflags): hardened, and with no trace of
# the folders the build ran in, so two builds of one commit give the same binaries.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Checked C library calls, and relocations bound and made read-only at start. glibc's
    # checks need the optimiser: a Debug build would warn on every file. (Debian's stack
    # protector is left out: it puts a guard into the engine's step functions, which have
    # no buffer to guard, and costs them time.)
    add_compile_options(-Wformat -Werror=format-security)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)

    # Source and build paths (debug information, __FILE__) written relative; the build
    # folder's rule comes last, so it wins for a build folder inside the checkout. The
    # link needs them too: link-time optimisation compiles there.
    set(path_maps -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
    add_compile_options(${path_maps})
    add_link_options(${path_maps})
endif()

# Times. cpack writes file times into the package: the last commit's (SOURCE_DATE_EPOCH,
# as the environment or git gives it; packaging/CPackProject.cmake passes it on), or
# without git (a tree unpacked from an archive, a machine with the run set alone) the
# date of the changelog's last entry, as Debian's own tools take it. rcc
# writes each resource file's time into the program unless told one: a fixed one, so
# that neither the checkout's time nor the commit's gets in, and a build made before a
# commit is still the same as one made after it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=1")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RK2_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" RESULT_VARIABLE status
                        OUTPUT_VARIABLE RK2_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --git-path logs/HEAD
                        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT status EQUAL 0)
            set(RK2_SOURCE_DATE_EPOCH "")
        endif()
        # A commit or a checkout configures again, so the time follows the last commit.
        get_filename_component(head_log "${head_log}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
        if(EXISTS "${head_log}")
            set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
        endif()
    endif()
    if("${RK2_SOURCE_DATE_EPOCH}" STREQUAL "")
        set(changelog "${CMAKE_SOURCE_DIR}/packaging/changelog")
        set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
        # The first trailer line: " -- name <address>  Tue, 15 Dec 2026 07:00:00 +0000".
        file(STRINGS "${changelog}" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${trailer}")
        execute_process(COMMAND date -u -d "${changelog_date}" +%s RESULT_VARIABLE status
                        OUTPUT_VARIABLE RK2_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT status EQUAL 0 OR changelog_date STREQUAL "")
            message(FATAL_ERROR "${changelog}: no date in the last entry's trailer line")
        endif()
    endif()
endif()
