CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_fonts.cpp.o: \
 /work/main/build/.rcc/qrc_fonts.cpp /usr/include/stdc-predef.h
