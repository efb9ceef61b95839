# Sets VARIABLE to every source file in and below the folders that follow it.
function(sources_below VARIABLE)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${VARIABLE} ${files} PARENT_SCOPE)
endfunction()
