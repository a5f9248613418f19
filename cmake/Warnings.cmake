# Warnings are part of the build: every target of the project gets the same set.
function(orb_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
        -Wunused -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
        -Wmissing-declarations)
    if(ORB_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
