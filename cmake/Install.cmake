# What the programs need beside them and what an installation holds.

# A data file of the suite (help, keyword help, the sound font choice): copied
# beside the programs in the build tree, anew whenever it changes, and
# installed into share/orb-tale, where the installed programs look first.
function(orb_data_file source)
    get_filename_component(name ${source} NAME)
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${input} ${output}
        DEPENDS ${input}
        COMMENT "${name} beside the programs")
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(data_${target} ALL DEPENDS ${output})
    install(FILES ${input} DESTINATION ${ORB_INSTALL_DATADIR})
endfunction()

# Manual pages are written in scdoc's plain format beside the program they
# describe (orb.1.scd) and built into compressed roff pages in build/man,
# installed into share/man/man1.
find_program(ORB_SCDOC scdoc)
if(NOT ORB_SCDOC)
    message(WARNING "scdoc not found (scripts/install-deps installs it): no manual pages")
endif()

function(orb_man_page source)
    if(NOT ORB_SCDOC)
        return()
    endif()
    get_filename_component(page ${source} NAME_WLE) # orb.1
    string(REGEX MATCH "[0-9]+$" section ${page})
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    set(roff ${CMAKE_BINARY_DIR}/man/${page})
    set(output ${roff}.gz)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND sh -c "\"$1\" < \"$2\" > \"$3\"" sh ${ORB_SCDOC} ${input} ${roff}
        COMMAND gzip -9nf ${roff}
        DEPENDS ${input}
        COMMENT "Manual page ${page}"
        VERBATIM)
    add_custom_target(man_${page} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
