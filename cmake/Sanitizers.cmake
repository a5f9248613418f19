# The sanitizer build runs the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer; any report fails the test that caused it.
if(ORB_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer instrumentation is added to every object when fuzzing, so the
# fuzz targets see coverage of the libraries they call.
if(ORB_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ORB_FUZZ needs clang")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
