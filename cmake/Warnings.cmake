# Strict warnings, as errors, for our own targets only. They are C++ compiler options: a target's
# resource compiler (windres, rc) must not receive them.
function(marrowdene_warnings target)
  if(MSVC)
    set(warnings /W4 /WX /permissive-)
  else()
    set(warnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                 -Wnon-virtual-dtor -Werror
                 # Designated initializers leave the rest to their defaults on purpose.
                 -Wno-missing-field-initializers)
  endif()
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${warnings}>")
endfunction()
