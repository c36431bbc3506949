# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# What every edition's files are made from: the project's version, read from the one place it
# is written (project() in the top CMakeLists.txt, which also gives it to the programs'
# --version), the names made from it, and the date their files carry. Sourced from the top of
# the source tree.

project_version() {
  local version
  version=$(sed -n 's/^project([^)]* VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
  [ -n "$version" ] || { echo "no project VERSION in CMakeLists.txt" >&2; return 1; }
  echo "$version"
}

# ZiRKoLa-DoRQ-<version>-EDITION: the name of an edition's folder and of its zip.
edition_name() { # edition
  echo "ZiRKoLa-DoRQ-$(project_version)-$1"
}

# SOURCE_DATE_EPOCH if it is set, else the last commit's date (outside a clone, now), so that
# the same tree gives the same bytes.
release_date() {
  echo "${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
}
