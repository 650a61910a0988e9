CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_pages.cpp.o: \
 /work/main/build/.rcc/qrc_pages.cpp /usr/include/stdc-predef.h
