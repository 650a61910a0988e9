file(REMOVE_RECURSE
  "CMakeFiles/mimbelo.dir/src/main.cpp.o"
  "CMakeFiles/mimbelo.dir/src/main.cpp.o.d"
  "mimbelo"
  "mimbelo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mimbelo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
