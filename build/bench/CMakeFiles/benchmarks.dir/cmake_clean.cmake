file(REMOVE_RECURSE
  "CMakeFiles/benchmarks.dir/main.cpp.o"
  "CMakeFiles/benchmarks.dir/main.cpp.o.d"
  "benchmarks"
  "benchmarks.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/benchmarks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
