#!/usr/bin/env bash
# Gets the source of the libraries the web build compiles itself (pugixml) from Debian's
# archive with apt-get, into DIR (default build/web-sources). Does nothing when it is there.
set -euo pipefail
dir=${1:-"$(dirname "$0")/../build/web-sources"}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
[ -f "$dir/pugixml/src/pugixml.cpp" ] && exit 0

# A list of source packages of its own, so the machine's apt set-up is left as it is.
apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  > "$apt_dir/sources.list"
opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
      -o "Dir::State::Lists=$apt_dir/lists" -qq)
apt-get "${opts[@]}" update
(cd "$dir" && apt-get "${opts[@]}" source --download-only pugixml 2>/dev/null)
tarball=$(ls "$dir"/pugixml_*.orig.tar.gz | head -n 1)
rm -rf "$dir/pugixml"
mkdir "$dir/pugixml"
tar -xzf "$tarball" -C "$dir/pugixml" --strip-components=1
rm -rf "$apt_dir"
