# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# Libraries for another target built from Debian's own source packages, pinned by version:
# fetched with a sources list and package lists of our own (the system's are never touched),
# unpacked with Debian's patches, built, and their trees removed. Used inside a cached_prefix
# builder (lib/cached-prefix.sh), with WORK set to its work folder.
#
#   fetch_sources NAME=VERSION...    downloads the source packages into $WORK/src
#   build_dep LABEL NAME=VERSION F   unpacks one and calls "F SOURCE BUILD-FOLDER"

private_apt() {
  apt-get -q -o Dir::Etc::sourcelist="$WORK/apt/sources.list" -o Dir::Etc::sourceparts=- \
    -o Dir::State::Lists="$WORK/apt/lists" -o APT::Sandbox::User=root "$@"
}

fetch_sources() {
  mkdir -p "$WORK/apt/lists/partial" "$WORK/src"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$WORK/apt/sources.list"
  private_apt update >/dev/null
  (cd "$WORK/src" && private_apt source --download-only "$@" >/dev/null)
}

# Unpacks a source package with Debian's patches applied; apt has already checked the files
# against the signed index, so dpkg-source need not check the signature again.
unpack() { # package=version -> prints the source folder
  local name=${1%%=*} version=${1#*=}
  local dir=$WORK/src/$name-$version
  rm -rf "$dir"
  dpkg-source -q --no-check -x "$WORK/src/${name}_${version#*:}.dsc" "$dir" >/dev/null
  echo "$dir"
}

build_dep() { # label package=version builder
  echo "$1: building ${2/=/ }"
  local start=$SECONDS src
  src=$(unpack "$2")
  "$3" "$src" "$WORK/build/${2%%=*}"
  rm -rf "$src" "$WORK/build/${2%%=*}"
  echo "$1: ${2/=/ } built in $((SECONDS - start)) s"
}
