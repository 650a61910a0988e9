file(REMOVE_RECURSE
  ".rcc/qrc_assets.cpp"
  ".rcc/qrc_fonts.cpp"
  ".rcc/qrc_pages.cpp"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_assets.cpp.o"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_assets.cpp.o.d"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_fonts.cpp.o"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_fonts.cpp.o.d"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_pages.cpp.o"
  "CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_pages.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mimbelo_resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
