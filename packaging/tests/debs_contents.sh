#!/usr/bin/env bash
# Lists the built packages and checks what each must hold and declare.
#
# Usage: debs_contents.sh DEB_DIR VERSION
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

dir=$1 version=$2
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
icons=./usr/share/icons/hicolor

# package, then a path pattern that must match at least one of its entries.
contents_table="
librds-kt47200m1      ./usr/lib/$triplet/librds_kt47200m.so.1
librds-kt47200m1      ./usr/lib/$triplet/librds_kt47200m.so.$version
librds-kt47200m1      ./usr/share/doc/librds-kt47200m1/copyright
librds-kt47200m1      ./usr/share/doc/librds-kt47200m1/changelog.gz
librds-kt47200m-dev   ./usr/include/rds_kt47200m.h
librds-kt47200m-dev   ./usr/lib/$triplet/librds_kt47200m.so
librds-kt47200m-dev   ./usr/lib/$triplet/pkgconfig/rds_kt47200m.pc
librds-kt47200m-dev   ./usr/lib/$triplet/cmake/rds_kt47200m/rds_kt47200m-config.cmake
librds-kt47200m-dev   ./usr/lib/$triplet/cmake/rds_kt47200m/rds_kt47200m-config-version.cmake
librds-kt47200m-dev   ./usr/lib/$triplet/cmake/rds_kt47200m/rds_kt47200m-targets*.cmake
kt47200m-tools        ./usr/bin/kt47200m-sim
kt47200m-tools        ./usr/bin/kt47200m
kt47200m-tools        ./usr/share/man/man1/kt47200m.1.gz
kt47200m-tools        ./usr/share/bash-completion/completions/kt47200m
kt47200m-tools        ./usr/share/man/man1/kt47200m-sim.1.gz
kt47200m-tools        ./usr/share/man/man5/kt47200m-seq.5.gz
kt47200m-tools        ./usr/share/zsh/vendor-completions/_kt47200m
kt47200m-tools        ./usr/share/fish/vendor_completions.d/kt47200m.fish
python3-kt47200m      ./usr/lib/python3/dist-packages/kt47200m/__init__.py
python3-kt47200m      ./usr/lib/python3/dist-packages/kt47200m/generator.py
python3-kt47200m      ./usr/lib/python3/dist-packages/kt47200m/_library.py
python3-kt47200m      ./usr/share/doc/python3-kt47200m/copyright
kt47200m-tools        ./usr/share/doc/kt47200m-tools/copyright
kt47200m-tools        ./usr/share/doc/kt47200m-tools/examples/tmc-messages.toml
kt47200m-tools        ./usr/share/doc/kt47200m-tools/examples/scenarios/traffic-announcement.toml
kt47200m-tools        ./usr/share/doc/kt47200m-tools/examples/scenarios/pty-change.toml
kt47200m-tools        ./usr/share/doc/kt47200m-tools/examples/scenarios/tmc-jam-cancellation.toml
rds-kt472m-zuv-izar   ./usr/bin/rds-kt472m-zuv-izar
rds-kt472m-zuv-izar   ./usr/share/man/man1/rds-kt472m-zuv-izar.1.gz
rds-kt472m-zuv-izar   ./usr/share/applications/rds-kt472m-zuv-izar.desktop
rds-kt472m-zuv-izar   ./usr/share/metainfo/*.metainfo.xml
rds-kt472m-zuv-izar   $icons/16x16/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/32x32/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/48x48/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/64x64/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/128x128/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/256x256/apps/rds-kt472m-zuv-izar.png
rds-kt472m-zuv-izar   $icons/scalable/apps/rds-kt472m-zuv-izar.svg
"

# package, control field, pattern its value must match.
fields_table="
librds-kt47200m1      Section       libs
librds-kt47200m1      Depends       *libc6*
librds-kt47200m-dev   Section       libdevel
librds-kt47200m-dev   Depends       *librds-kt47200m1 (= $version)*
kt47200m-tools        Section       electronics
kt47200m-tools        Depends       *libc6*
rds-kt472m-zuv-izar   Section       electronics
rds-kt472m-zuv-izar   Depends       *librds-kt47200m1 (>= $version)*
rds-kt472m-zuv-izar   Depends       *libqt6widgets6*
rds-kt472m-zuv-izar   Depends       *qt6-translations-l10n*
python3-kt47200m      Section       python
python3-kt47200m      Depends       *librds-kt47200m1 (>= $version)*
python3-kt47200m      Depends       *python3*
"

# The architecture of each package: the Python module is the same on every one.
arch_of() {
  if [ "$1" = python3-kt47200m ]; then echo all; else echo "$arch"; fi
}

deb_of() {
  local file=$dir/${1}_${version}_$(arch_of "$1").deb
  [ -f "$file" ] || fail "package $file is missing"
  echo "$file"
}

for package in librds-kt47200m1 librds-kt47200m-dev kt47200m-tools rds-kt472m-zuv-izar python3-kt47200m; do
  deb=$(deb_of "$package")
  echo "== $package"
  dpkg-deb --field "$deb" Package Version Architecture Section Depends
  dpkg-deb --contents "$deb" | awk '{ print "   " $6 $7 $8 }'
  [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "$package: version is not $version"
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$(arch_of "$package")" ] ||
    fail "$package: architecture is not $(arch_of "$package")"
  # Every package carries the MIT licence in its copyright file.
  copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright")
  grep -qx 'License: MIT' <<<"$copyright" || fail "$package: its copyright file does not say License: MIT"
  grep -q 'Permission is hereby granted, free of charge' <<<"$copyright" ||
    fail "$package: its copyright file lacks the licence text"
done

while read -r package pattern; do
  [ -n "$package" ] || continue
  entries=$(dpkg-deb --contents "$(deb_of "$package")" | awk '{ print $6 }')
  found=no
  while read -r entry; do
    # shellcheck disable=SC2053 # the pattern is a glob on purpose
    if [[ $entry == $pattern ]]; then found=yes; fi
  done <<<"$entries"
  [ "$found" = yes ] || fail "$package holds nothing like $pattern"
done <<<"$contents_table"

while read -r package field pattern; do
  [ -n "$package" ] || continue
  value=$(dpkg-deb --field "$(deb_of "$package")" "$field")
  # shellcheck disable=SC2053
  [[ $value == $pattern ]] || fail "$package: $field is '$value', expected $pattern"
done <<<"$fields_table"
echo "contents and fields as expected"
