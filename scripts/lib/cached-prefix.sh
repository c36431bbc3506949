# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# Libraries built for another system (the Windows edition's) are kept once per user, in a folder
# named after what they are made from, and shared by every clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/zirkola-dorq/NAME-HASH
# HASH is a short hash of KEY, the text that names everything the libraries depend on (their
# versions, the toolchain's, the recipe); KEY is also kept inside, as made-from.
#
#   cached_prefix NAME KEY BUILDER
# sets PREFIX to that folder, and first builds it unless it is complete. BUILDER is called as
# "BUILDER WORK" with PREFIX already set: it installs into PREFIX and may use the empty folder
# WORK for downloads and build trees. Meanwhile PREFIX is a link into WORK, so the libraries
# learn their final place, and the link is swapped for the finished folder only at the end: an
# interrupted build leaves a link and a folder beside it, both removed by the next run, never a
# half prefix that passes for a whole one. Two runs at once take turns. BUILDER runs in a
# subshell, so that its variables and this function's stay apart.

cached_prefix() { # name key builder
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/zirkola-dorq
  PREFIX=$cache/$1-$(printf '%s\n' "$2" | sha256sum | cut -c1-12)
  mkdir -p "$cache"
  local lock part
  exec {lock}<"$cache"
  flock "$lock"
  if [ -d "$PREFIX" ] && [ ! -L "$PREFIX" ]; then
    exec {lock}<&-
    return 0
  fi
  rm -rf "$PREFIX" "$PREFIX".part-*
  part=$(mktemp -d "$PREFIX.part-XXXXXX")
  mkdir "$part/prefix" "$part/work"
  ln -s "$part/prefix" "$PREFIX"
  ("$3" "$part/work")
  printf '%s\n' "$2" > "$part/prefix/made-from"
  rm "$PREFIX"
  mv "$part/prefix" "$PREFIX"
  rm -rf "$part"
  exec {lock}<&-
}
