# How hard the compiler works on the test programs' own sources. The code
# under test keeps the build's optimisation; the tests' sources are mostly
# tables and assertions, where optimising costs build time and finds nothing.
# Under the sanitizers they are built without optimisation, the libraries with
# -O1, so that the whole sanitizer half stays affordable on a small machine.
function(trimlet_test_optimisation target)
  if(TRIMLET_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()
