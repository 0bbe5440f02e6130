# Strict warnings, as errors, for our own targets only.
function(marrowdene_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /permissive-)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wsign-conversion -Wnon-virtual-dtor -Werror
                                             # Designated initializers leave the rest to their
                                             # defaults on purpose.
                                             -Wno-missing-field-initializers)
  endif()
endfunction()
