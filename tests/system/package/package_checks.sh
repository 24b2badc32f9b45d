#!/usr/bin/env bash
# Checks of the unpacked Debian package made by make_package.sh.
# Usage: package_checks.sh CHECK OUT
#          CHECK: files | metadata | lintian | fit | man-page | workbench
#        package_checks.sh version OUT VERSION RELEASE_DATE   (project(VERSION), YYYY-MM-DD)
set -euo pipefail
check=$1
out=$2
root=$out/root
debs=("$out"/tavrel_*_amd64.deb)
deb=${debs[0]}
app_id=org.tavrel.Tavrel
workbench_entry=usr/share/applications/tavrel-workbench.desktop
workbench_mime=usr/share/mime/packages/tavrel-workbench.xml

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (scripts/install-deps test)"; exit 77; }
}

case $check in
files)
  listed=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  for path in \
    usr/bin/tavrel usr/bin/tavrel-fit \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/doc/tavrel/manual.pdf usr/share/doc/tavrel/copyright \
    usr/share/doc/tavrel/changelog.gz \
    usr/share/doc/tavrel/examples/profile.txt usr/share/doc/tavrel/examples/batch/sample-A.txt \
    usr/share/man/man1/tavrel-fit.1.gz usr/share/man/man1/tavrel.1.gz \
    usr/bin/tavrel-workbench "$workbench_entry" "$workbench_mime" \
    usr/share/man/man1/tavrel-workbench.1.gz \
    usr/share/icons/hicolor/scalable/apps/tavrel-workbench.svg; do
    grep -qxF "./$path" <<<"$listed" || fail "the package lacks /$path"
  done
  # The workbench's icon at each fixed size is a picture of that size.
  for size in 48 128 256; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/tavrel-workbench.png
    grep -qxF "./$icon" <<<"$listed" || fail "the package lacks /$icon"
    file "$root/$icon" | grep -qF "PNG image data, $size x $size" ||
      fail "/$icon is not a $size-pixel PNG: $(file -b "$root/$icon")"
  done
  grep -qx "Icon=tavrel-workbench" "$root/$workbench_entry" || fail "the workbench entry's icon"
  # %F: the files chosen in the file manager reach the workbench as paths.
  grep -qx "Exec=tavrel-workbench %F" "$root/$workbench_entry" || fail "the workbench entry's command"
  # The entry, the icon and the metadata name each other by the application's id.
  grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "the entry's icon"
  grep -qx "Exec=tavrel" "$root/usr/share/applications/$app_id.desktop" || fail "the entry's command"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metadata's launchable"
  # dependencies come from the libraries the programs link against
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libc6 libstdc++6 libqt6widgets6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
  done
  # The changelog and the metadata's newest release name the package's version.
  version=$(dpkg-deb -f "$deb" Version)
  [ "$(zcat "$root/usr/share/doc/tavrel/changelog.gz" | sed -n '1s/.*(\(.*\)).*/\1/p')" = "$version" ] ||
    fail "the changelog's first entry is not version $version"
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata has no release $version"
  echo "ok: $(wc -l <<<"$listed") paths, Depends: $depends"
  ;;
metadata)
  need desktop-file-validate
  need appstreamcli
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
  desktop-file-validate "$root/$workbench_entry"
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
  ;;
lintian)
  need lintian
  # Errors fail; warnings and notes are shown. lintian leaves a database file in its
  # temporary folder, so it gets one of the test's own.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  status=0
  report=$(TMPDIR=$scratch lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
  grep -v 'running with root privileges' <<<"$report" || true
  [ $status -eq 0 ] || fail "lintian reports an error"
  echo "ok: lintian reports no error"
  ;;
fit)
  # The unpacked tavrel-fit, started from a folder of its own, fits the installed example.
  run=$(mktemp -d)
  trap 'rm -rf "$run"' EXIT
  cd "$run"
  result=$("$root/usr/bin/tavrel-fit" "$root/usr/share/doc/tavrel/examples/profile.txt" \
    --hours 100 --temperature 25 --solute nacl)
  [ "$result" = "Tortuosity = 0.500" ] || fail "tavrel-fit printed: $result"
  head -c 13 fitted_distribution_for_profile.csv | cmp -s - <(printf '0.25, 0.040\r\n') ||
    fail "the fitted file starts $(head -n1 fitted_distribution_for_profile.csv | od -c)"
  echo "ok: $result"
  ;;
man-page)
  page=$root/usr/share/man/man1/tavrel-fit.1.gz
  [ -s "$page" ] || fail "no manual page for tavrel-fit"
  text=$(zcat "$page" | sed 's/\\-/-/g')
  options=$("$root/usr/bin/tavrel-fit" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "tavrel-fit --help names no option"
  for option in $options; do
    grep -qF -- "$option" <<<"$text" || fail "the manual page does not name $option"
  done
  if command -v man >/dev/null; then
    for rendered in "$page" "$root/usr/share/man/man1/tavrel-workbench.1.gz"; do
      warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$rendered" 2>&1 >/dev/null || true)
      [ -z "$warnings" ] || fail "$(basename "$rendered") does not render cleanly: $warnings"
    done
  fi
  echo "ok: the manual page names" $options
  ;;
version)
  # The package, its changelog, metadata and manual pages, and the programs themselves name
  # the version of project(VERSION) and the release date beside it in CMakeLists.txt.
  expected=${3:?usage: package_checks.sh version OUT VERSION RELEASE_DATE}
  date=${4:?usage: package_checks.sh version OUT VERSION RELEASE_DATE}
  short=$(cut -d. -f1,2 <<<"$expected")
  [ "$(dpkg-deb -f "$deb" Version)" = "$expected" ] ||
    fail "the package's version is $(dpkg-deb -f "$deb" Version), not $expected"
  changelog=$(zcat "$root/usr/share/doc/tavrel/changelog.gz")
  first=$(head -n1 <<<"$changelog")
  [ "$first" = "tavrel ($expected) unstable; urgency=medium" ] ||
    fail "the changelog's first entry: $first"
  stamp=$(grep -m1 '^ -- ' <<<"$changelog" | sed 's/.*>  //')
  [ "$stamp" = "$(LC_ALL=C date -u -R -d "${date}T10:00:00Z")" ] ||
    fail "the changelog's first entry is dated $stamp, not $date"
  release=$(grep -m1 '<release ' "$root/usr/share/metainfo/$app_id.metainfo.xml" | sed 's/^ *//')
  [ "$release" = "<release version=\"$expected\" date=\"$date\"/>" ] ||
    fail "the metadata's newest release: $release"
  heading=$(grep -m1 '^\.TH ' <<<"$(zcat "$root/usr/share/man/man1/tavrel.1.gz")")
  [ "$heading" = ".TH TAVREL 1 \"$(LC_ALL=C date -u -d "$date" '+%B %Y')\" \"Tavrel $short\" \"User Commands\"" ] ||
    fail "the manual page of tavrel: $heading"
  grep -m1 '^\.TH ' <<<"$(zcat "$root/usr/share/man/man1/tavrel-fit.1.gz")" |
    grep -qF "\"tavrel-fit $short\"" ||
    fail "the manual page of tavrel-fit does not name version $short"
  for program in tavrel tavrel-fit tavrel-workbench; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version)
    [ "$said" = "$program $short" ] || fail "$program --version printed: $said"
  done
  echo "ok: version $expected ($short), released $date"
  ;;
workbench)
  # The file type reads into a MIME database beside the system's own: the project type from
  # its glob, and every type the menu entry offers the workbench for is known there.
  need update-mime-database
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  mime=$data/mime
  mkdir -p "$mime/packages"
  cp /usr/share/mime/packages/freedesktop.org.xml "$root/$workbench_mime" "$mime/packages/"
  # A database where the XDG variables point: otherwise it notes that none would read it.
  warnings=$(XDG_DATA_HOME=$data update-mime-database "$mime" 2>&1) ||
    fail "update-mime-database: $warnings"
  [ -z "$warnings" ] || fail "the MIME file reads with warnings: $warnings"
  grep -qx '[0-9]*:application/x-tavrel-project:\*\.tavrel' "$mime/globs2" ||
    fail "*.tavrel is not a project: $(grep tavrel "$mime/globs2")"
  grep -qF '"format": "tavrel-project"' "$mime/magic" || fail "the project type has no magic"
  types=$(sed -n 's/^MimeType=//p' "$root/$workbench_entry" | tr ';' '\n' | sed '/^$/d')
  grep -qx application/x-tavrel-project <<<"$types" || fail "the entry does not offer projects"
  for type in $types; do
    [ -f "$mime/$type.xml" ] || fail "the entry offers $type, which no MIME file declares"
  done
  # --help and --version with no display at all, as a terminal over ssh has it.
  for option in --help --version; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      "$root/usr/bin/tavrel-workbench" "$option" 2>&1) ||
      fail "tavrel-workbench $option without a display: $answer"
    [ -n "$answer" ] || fail "tavrel-workbench $option printed nothing"
  done
  grep -q "^Usage: tavrel-workbench " <<<"$(env -u DISPLAY "$root/usr/bin/tavrel-workbench" --help)" ||
    fail "tavrel-workbench --help has no usage line"
  echo "ok: the project type, $(wc -w <<<"$types") types offered, --help and --version without a display"
  ;;
*)
  fail "unknown check $check"
  ;;
esac
