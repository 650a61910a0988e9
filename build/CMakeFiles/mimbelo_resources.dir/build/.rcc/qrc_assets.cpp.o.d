CMakeFiles/mimbelo_resources.dir/build/.rcc/qrc_assets.cpp.o: \
 /work/main/build/.rcc/qrc_assets.cpp /usr/include/stdc-predef.h
