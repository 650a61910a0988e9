#!/usr/bin/env bash
# Builds the Debian package from the existing build tree (nothing is rebuilt)
# and checks its dependencies, its files and lintian: package_test.sh SOURCE BUILD OUT
set -euo pipefail
source=$1 build=$2 out=$3
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
log=$(bash "$source/scripts/package.sh" "$build" "$out" 2>&1) || { echo "$log"; exit 1; }
echo "$log"
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6multimedia6 libqt6network6 libsqlite3-0 libc6; do
  echo "$depends" | grep -q "\b$lib\b" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
files=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/mimbelo ./usr/share/applications/de.mimbelo.Mimbelo.desktop \
         ./usr/share/metainfo/de.mimbelo.Mimbelo.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/de.mimbelo.Mimbelo.png; do
  echo "$files" | grep -q " $f\$" || { echo "package lacks $f"; exit 1; }
done
echo "$files" | awk '{print $2}' | grep -qv '^root/root$' && { echo "files not owned by root"; exit 1; }
exit 0
