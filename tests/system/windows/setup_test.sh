#!/usr/bin/env bash
# The setup program under wine, in a fresh prefix of its own, as a lab's IT would use it:
#   1. "setup.exe /S" installs for the user alone into %LOCALAPPDATA%\Programs\Tavrel: the
#      staged files, the Start menu shortcuts with their targets, the "Installed apps" entry
#      and the project type;
#   2. the installed tavrel-fit.exe fits a profile to the Linux bytes, and the installed
#      tavrel.exe fits through its window (window_smoke.sh);
#   3. the same version again (asked for the PATH where the user's is too long to change
#      safely: left as it is), then a higher one (with one example file fewer, signed with
#      a throwaway certificate, with the desktop shortcuts and the PATH asked for): one
#      entry, the higher version, the dropped file gone, the user's PATH kept; the higher
#      one again with no options keeps the desktop shortcuts and the PATH entry;
#   4. the uninstaller leaves none of the setup's files, shortcuts or PATH entry, and keeps
#      the user's own file in the install folder and the user's PATH;
#   5. "/S /ALLUSERS" installs into Program Files, "wine start" on a .tavrel project opens
#      it in the installed workbench, and its uninstaller removes it;
#   6. the signed setup, its uninstaller and a signed program verify with osslsigncode
#      against the throwaway certificate; the unsigned setup does not.
# The registry is listed before the setup runs and after the uninstaller: every key or
# value that names Tavrel, before and after. Needs DISPLAY (an X server with no window
# manager), as scripts/test-windows provides. HOME is a folder of the test's own, which
# wine links the prefix's Desktop and Documents into.
# Usage: setup_test.sh WINE SETUP STAGE NATIVE_TAVREL_FIT PROFILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
wine=$1
setup=$(realpath "$2")
stage=$(realpath "$3")
native_fit=$(realpath "$4")
profile=$(realpath "$5")
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
started=$SECONDS

# shellcheck source=../window/x_session.sh
. "$here/../window/x_session.sh"
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries of the host made from the shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Only the installed DLLs and plugins.
unset WINEPATH QT_PLUGIN_PATH XDG_DESKTOP_DIR XDG_DOCUMENTS_DIR
# The prefix's wine server ends before the folder it lives in is removed.
end_prefix_then_clean_up() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  cleanup
}
trap end_prefix_then_clean_up EXIT

mkdir -p "$HOME"
quietly "$wine" wineboot --init
"$wineserver" -w
"$wineserver" -p
"$wine" cmd /c exit
echo "ok: a fresh prefix in $((SECONDS - started)) s"

profile_dir=$WINEPREFIX/drive_c/users/$(id -un)
installed=$profile_dir/AppData/Local/Programs/Tavrel
installed_windows='C:\users\'"$(id -un)"'\AppData\Local\Programs\Tavrel'
menu="$profile_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tavrel"
desktop=$profile_dir/Desktop
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel'

# A value of a registry key ('(Default)' for the key's own), or nothing.
reg_value() {
  local select=(/v "$2")
  [ "$2" != '(Default)' ] || select=(/ve)
  { "$wine" reg query "$1" "${select[@]}" 2>/dev/null || true; } | tr -d '\r' |
    sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
tavrel_entries() {
  "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
    tr -d '\r' | grep -ci 'tavrel' || true
}
# Every line of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE\Software naming Tavrel, under the
# key it belongs to.
registry_of_tavrel() {
  local hive
  for hive in HKEY_CURRENT_USER 'HKEY_LOCAL_MACHINE\Software'; do
    "$wine" reg export "$hive" "$work/export.reg" /y >/dev/null 2>&1 ||
      fail "reg export $hive failed"
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' |
      awk '/^\[/ { key = $0; if (tolower(key) ~ /tavrel/) print key; next }
        tolower($0) ~ /tavrel/ { print key " " $0 }'
  done | sort -u
}
# Runs the uninstaller of FOLDER silently and waits for it to remove its entry KEY: it runs
# as a copy of itself, which deletes the original and then the entry.
uninstall() {
  "$wine" "$1/uninstall.exe" /S
  wait_for 60 test ! -e "$1/uninstall.exe" || fail "the uninstaller in $1 did not finish"
  wait_for 30 bash -c "! '$wine' reg query '$2' >/dev/null 2>&1" || fail "the entry $2 stayed"
}
# The files a setup of the staged folder installs, with its icon and uninstaller.
expected_files() {
  { (cd "$1" && find . -type f -printf '%P\n'); printf '%s\n' tavrel.ico uninstall.exe; } |
    sort
}
installed_files() { (cd "$installed" && find . -type f -printf '%P\n' | sort); }
shortcut_target() { strings -a "$1" | grep -i -m1 '^C:\\.*\.\(exe\|pdf\)$' || true; }

registry_of_tavrel >"$work/registry-before"
echo "before the setup, the registry names Tavrel in $(wc -l <"$work/registry-before") lines"
[ ! -s "$work/registry-before" ] || cat "$work/registry-before"

# --- 1. Installed for the user, silently, into the default folder --------------------
version=$(basename "$setup" | sed -n 's/^tavrel-\(.*\)-windows-x64-setup\.exe$/\1/p')
[ -n "$version" ] || fail "no version in the setup's name $(basename "$setup")"
resources=$(strings -a -el "$setup")
grep -qx "Tavrel $version setup" <<<"$resources" || fail "the setup has no version resource"
"$wine" "$setup" /S || fail "the silent setup ended with $?"
[ -d "$installed" ] || fail "nothing in $installed"
diff <(expected_files "$stage") <(installed_files) ||
  fail "the installed files differ from the staged ones"
cmp "$stage/tavrel-fit.exe" "$installed/tavrel-fit.exe" || fail "tavrel-fit.exe differs"
for name in "Tavrel:tavrel.exe" "Tavrel Workbench:tavrel-workbench.exe" \
  "Tavrel Manual:manual.pdf"; do
  link="$menu/${name%%:*}.lnk"
  [ -f "$link" ] || fail "no Start menu shortcut ${name%%:*}"
  target=$(shortcut_target "$link")
  [ "$target" = "$installed_windows\\${name#*:}" ] ||
    fail "${name%%:*}.lnk points to '$target'"
done
[ ! -e "$desktop/Tavrel.lnk" ] || fail "a desktop shortcut that was not asked for"
[ "$(tavrel_entries)" = 1 ] || fail "$(tavrel_entries) uninstall entries"
for check in "DisplayName:Tavrel" "DisplayVersion:$version" "Publisher:Tavrel developers" \
  "InstallLocation:$installed_windows" "DisplayIcon:$installed_windows\\tavrel.ico" \
  "UninstallString:\"$installed_windows\\uninstall.exe\""; do
  value=$(reg_value "$uninstall_key" "${check%%:*}")
  [ "$value" = "${check#*:}" ] || fail "${check%%:*} is '$value'"
done
size=$(reg_value "$uninstall_key" EstimatedSize)
[ $((size)) -gt 10000 ] || fail "EstimatedSize is '$size' kB"
command=$(reg_value 'HKCU\Software\Classes\Tavrel.Project\shell\open\command' '(Default)')
[ "$command" = "\"$installed_windows\\tavrel-workbench.exe\" \"%1\"" ] ||
  fail "a project opens with '$command'"
[ "$(reg_value 'HKCU\Software\Classes\.tavrel' '(Default)')" = Tavrel.Project ] ||
  fail ".tavrel is not Tavrel.Project"
echo "ok: installed for the user: $(installed_files | wc -l) files, 3 shortcuts," \
  "version $version, size $((size)) kB"

# --- 2. The installed programs fit as on Linux -------------------------------------------
mkdir -p "$work/linux" "$work/windows"
cp "$profile" "$work/linux/profile.txt"
cp "$profile" "$work/windows/profile.txt"
fit_options=(profile.txt --hours 100 --temperature 25)
(cd "$work/linux" && "$native_fit" "${fit_options[@]}" >stdout 2>stderr)
(cd "$work/windows" && "$wine" "$installed/tavrel-fit.exe" "${fit_options[@]}" >stdout 2>stderr) ||
  fail "the installed tavrel-fit.exe failed"
diff -r "$work/linux" "$work/windows" || fail "the installed tavrel-fit.exe differs from Linux"
echo "ok: the installed tavrel-fit.exe fitted to the Linux bytes"
bash "$here/window_smoke.sh" "$wine" "$installed" "$native_fit" "$profile"

# --- 3. The same version again, then a higher one -------------------------------------
# The user's own file in the install folder, and a PATH longer than the setup can hold
# whole: asked to change it, the setup must leave it as it is.
printf 'my notes\n' >"$installed/examples/my notes.txt"
long_path="C:\\$(printf '%01100d' 0 | tr 0 a)"
quietly "$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long_path" /f
"$wine" "$setup" /S /PATH || fail "the setup run again ended with $?"
[ "$(tavrel_entries)" = 1 ] || fail "$(tavrel_entries) entries after the same version again"
[ -f "$installed/examples/my notes.txt" ] || fail "the same version again lost the user's file"
[ "$(reg_value 'HKCU\Environment' Path)" = "$long_path" ] || fail "a long PATH was changed"
quietly "$wine" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\lab tools' /f

quietly openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavrel test signing" \
  -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem"
printf 'throwaway\n' >"$work/password"
quietly openssl pkcs12 -export -in "$work/cert.pem" -inkey "$work/key.pem" -out "$work/cert.p12" \
  -passout "file:$work/password"
export TAVREL_SIGN_PKCS12=$work/cert.p12 TAVREL_SIGN_PASSWORD_FILE=$work/password
next_version=$(awk -F. '{ print $1 "." $2 "." $3 + 1 }' <<<"$version")
dropped=$(cd "$stage" && find examples -type f | sort | tail -n1)
cp -r "$stage" "$work/stage-next"
rm "$work/stage-next/$dropped"
quietly "$root/scripts/sign-windows" "$work/stage-next"/*.exe
next_setup=$work/tavrel-$next_version-windows-x64-setup.exe
TAVREL_SETUP_COMPRESSOR=zlib quietly "$root/scripts/windows-setup" "$work/stage-next" \
  "$next_version" "$next_setup"
unset TAVREL_SIGN_PKCS12 TAVREL_SIGN_PASSWORD_FILE
"$wine" "$next_setup" /S /DESKTOP /PATH || fail "the higher version's setup ended with $?"
[ "$(tavrel_entries)" = 1 ] || fail "$(tavrel_entries) entries after the upgrade"
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$next_version" ] ||
  fail "the entry does not name $next_version"
[ ! -e "$installed/$dropped" ] || fail "$dropped, which $next_version no longer has, stayed"
diff <({ expected_files "$work/stage-next"; echo 'examples/my notes.txt'; } | sort) \
  <(installed_files) || fail "the upgraded folder holds other files"
cp "$installed/uninstall.exe" "$work/uninstall-next.exe"
for link in Tavrel "Tavrel Workbench"; do
  [ "$(shortcut_target "$desktop/$link.lnk")" != "" ] || fail "no desktop shortcut $link"
done
path=$(reg_value 'HKCU\Environment' Path)
[ "$path" = "C:\\lab tools;$installed_windows" ] || fail "the PATH is '$path'"
# Run again with no options, it keeps the choices made before: the desktop shortcuts and
# the one PATH entry.
"$wine" "$next_setup" /S || fail "the higher version's setup run again ended with $?"
[ -f "$desktop/Tavrel.lnk" ] || fail "the desktop shortcuts went when run again"
[ "$(reg_value 'HKCU\Environment' Path)" = "$path" ] ||
  fail "run again, the PATH became '$(reg_value 'HKCU\Environment' Path)'"
echo "ok: $version again (a PATH of 1103 characters left alone), then $next_version: one" \
  "entry, $dropped gone, the user's file kept, desktop shortcuts, PATH '$path'; run" \
  "again with no options, the same choices"

# --- 4. Uninstalled: nothing of the setup's is left -----------------------------------
uninstall "$installed" "$uninstall_key"
left=$(cd "$installed" && find . -mindepth 1 -printf '%P\n' | sort)
[ "$left" = "$(printf 'examples\nexamples/my notes.txt')" ] ||
  fail "left in the install folder: $left"
[ ! -e "$menu" ] || fail "the Start menu folder stayed: $(ls "$menu")"
[ -z "$(find "$desktop/" -iname 'tavrel*')" ] || fail "desktop shortcuts stayed"
path=$(reg_value 'HKCU\Environment' Path)
[ "$path" = 'C:\lab tools' ] || fail "the PATH after the uninstaller is '$path'"
echo "ok: uninstalled; left: the user's \"examples\\my notes.txt\" and its folder, the PATH '$path'"

# --- 5. For all users, and a project opened by its type -------------------------------
# Wine 8 reads file types from the machine's classes only (Windows reads the user's
# classes over them), so the double-click is tried on an installation for all users; wine's
# user has administrator rights.
"$wine" "$setup" /S /ALLUSERS || fail "the setup for all users ended with $?"
machine_folder=$WINEPREFIX/'drive_c/Program Files/Tavrel'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel'
[ -x "$machine_folder/tavrel-workbench.exe" ] || fail "nothing in Program Files"
[ "$(reg_value "$machine_key" InstallLocation)" = 'C:\Program Files\Tavrel' ] ||
  fail "the machine's entry names '$(reg_value "$machine_key" InstallLocation)'"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavrel/Tavrel.lnk" ] ||
  fail "no Start menu shortcut for all users"
mkdir -p "$work/projects"
project="$work/projects/lab series.tavrel"
sed -n '/^```json$/,/^```$/p' "$root/docs/project-format.md" | sed '1d;$d' >"$project"
(cd "$work" && "$wine" start /unix "$project")
find_window 60 '^lab series\.tavrel - Tavrel Workbench$' >/dev/null ||
  fail "wine start on a .tavrel file did not open the workbench with it"
pgrep -af 'tavrel-workbench\.exe' | grep -q 'Program Files\\Tavrel\\tavrel-workbench\.exe' ||
  fail "the project did not open in the installed workbench"
pkill -f 'tavrel-workbench\.exe' || true
wait_for 20 bash -c "! pgrep -f 'tavrel-workbench\.exe' >/dev/null" || fail "the workbench did not end"
echo "ok: for all users into Program Files; wine start on \"lab series.tavrel\" opened it in" \
  "the installed workbench"
uninstall "$machine_folder" "$machine_key"
[ ! -e "$machine_folder" ] || fail "the uninstaller for all users left $machine_folder"

registry_of_tavrel >"$work/registry-after"
echo "after the uninstaller, the registry names Tavrel in $(wc -l <"$work/registry-after") lines"
[ ! -s "$work/registry-after" ] || cat "$work/registry-after"
# The programs' own settings (the workbench's window and recent files) are the user's.
{ grep -v '^\[HKEY_CURRENT_USER\\Software\\Tavrel[]\\]' "$work/registry-after" || true; } |
  diff "$work/registry-before" - || fail "the registry keeps keys or values of the setup's"
echo "ok: the registry names Tavrel as before the setup, but for the programs' own settings"

# --- 6. Signatures --------------------------------------------------------------------
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }
for signed in "$next_setup" "$work/uninstall-next.exe" "$work/stage-next/tavrel-fit.exe"; do
  verify "$signed" || { cat "$work/verify.log"; fail "$(basename "$signed") does not verify"; }
done
! verify "$setup" || fail "the unsigned setup verified"
echo "ok: the signed setup and programs verify against the throwaway certificate"
echo "PASS: the setup installed, upgraded and uninstalled cleanly in $((SECONDS - started)) s"
