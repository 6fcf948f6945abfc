#!/usr/bin/env bash
# Builds the Debian package from a build tree, runs lintian on it, unpacks it
# into a scratch root (dpkg -x), checks what it installs and declares (the
# program, its desktop entry, icon, metadata, manual page, copyright,
# changelog and shell completions), and starts the installed program on the
# offscreen platform until its window has painted its first frame (the
# first-frame probe then ends it on its usual path).
#
# Usage: test-installed-package.sh BUILD_DIR FIRST_FRAME_PROBE_LIBRARY
set -euo pipefail
build_dir=$(realpath "$1")
probe=$(realpath "$2")
app_id=org.oskel.wizard

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- cpack"
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$scratch"/package/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
deb=${debs[0]}
echo "   $(basename "$deb")"

echo "-- control fields"
depends=$(dpkg-deb -f "$deb" Depends)
echo "   Depends: $depends"
# Package names alone, one a line.
depends_names=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (].*$//')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libquazip1-qt6-1 libc6 libstdc++6; do
    grep -Fqx "$needed" <<<"$depends_names" || fail "Depends lacks $needed"
done
[ "$(dpkg-deb -f "$deb" Package)" = oskel-wizard ] || fail "package name"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "   Recommends: $recommends"
# The fonts with the designed metrics, and the Wayland platform plugin.
for recommended in fonts-liberation fonts-wine qt6-wayland; do
    grep -Eq "(^|, )$recommended(,|\$)" <<<"$recommends" || fail "Recommends lacks $recommended"
done

echo "-- lintian"
# Nothing at all, pedantic and informational tags included; what must stay is
# overridden in the package, with its reason.
lintian --pedantic -I "$deb" >"$scratch/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$scratch/lintian.log" >"$scratch/lintian.tags" || true
cat "$scratch/lintian.tags"
[ ! -s "$scratch/lintian.tags" ] || fail "lintian reports tags that are not overridden"

echo "-- unpack into a scratch root"
root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/oskel-wizard \
            usr/libexec/oskel-wizard/oskel-wizard-workbook.so \
            usr/share/applications/$app_id.desktop \
            usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            usr/share/metainfo/$app_id.metainfo.xml \
            usr/share/mime/packages/$app_id.xml \
            usr/share/man/man1/oskel-wizard.1.gz \
            usr/share/doc/oskel-wizard/copyright \
            usr/share/doc/oskel-wizard/changelog.gz \
            usr/share/doc/oskel-wizard/README.md \
            usr/share/doc/oskel-wizard/docs/command-line.md \
            usr/share/doc/oskel-wizard/docs/answers.md \
            usr/share/bash-completion/completions/oskel-wizard \
            usr/share/zsh/vendor-completions/_oskel-wizard \
            usr/share/fish/vendor_completions.d/oskel-wizard.fish; do
    [ -f "$root/$file" ] || fail "the package does not install /$file"
done
[ -x "$root/usr/bin/oskel-wizard" ] || fail "the program is not executable"
if readelf -d "$root/usr/bin/oskel-wizard" | grep -Eq 'RPATH|RUNPATH'; then
    fail "the installed program still points into the build tree (RPATH)"
fi

man -l "$root/usr/share/man/man1/oskel-wizard.1.gz" 2>&1 | grep -q '^NAME' \
    || fail "the installed manual page does not format"

echo "-- desktop entry and AppStream metadata"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
grep -qx "Exec=oskel-wizard %f" "$root/usr/share/applications/$app_id.desktop" || fail "Exec line"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "Icon line"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

echo "-- the configuration file's MIME type, and the wizard to open it with"
# The package's MIME type and desktop entry in a scratch data folder, as the
# package's triggers put them into the system's.
xdg=$scratch/xdg
mkdir -p "$xdg/data/mime/packages" "$xdg/data/applications" "$xdg/files/bay-7"
cp "$root/usr/share/mime/packages/$app_id.xml" "$xdg/data/mime/packages/"
cp "$root/usr/share/applications/$app_id.desktop" "$xdg/data/applications/"
update-mime-database "$xdg/data/mime"
xdg_env=(env PATH="$root/usr/bin:$PATH" XDG_DATA_HOME="$xdg/data" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$xdg/config")
"${xdg_env[@]}" update-desktop-database "$xdg/data/applications" 2>/dev/null
printf 'Reset To Factory:1\r\n\r\n' >"$xdg/files/bay-7/NorvoEVSEConfig"
cp "$xdg/files/bay-7/NorvoEVSEConfig" "$xdg/files/bay-7/NorvoEVSEConfig.txt"
type_of() { "${xdg_env[@]}" gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
mime_type=text/x-norvo-evse-config
[ "$(type_of "$xdg/files/bay-7/NorvoEVSEConfig")" = $mime_type ] \
    || fail "NorvoEVSEConfig is $(type_of "$xdg/files/bay-7/NorvoEVSEConfig"), not $mime_type"
[ "$(type_of "$xdg/files/bay-7/NorvoEVSEConfig.txt")" = text/plain ] || fail "another name has the MIME type too"
# Read whole first: grep -q ends early, and with pipefail gio's broken pipe would fail the test.
offered=$("${xdg_env[@]}" gio mime $mime_type 2>&1)
grep -q "^Registered applications:" <<<"$offered" && grep -qx "[[:space:]]*$app_id.desktop" <<<"$offered" \
    || fail "the wizard is not offered for $mime_type: $offered"

echo "-- start the installed program offscreen"
workdir=$scratch/work
mkdir "$workdir"
set +e
(cd "$workdir" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
    timeout 60 "$root/usr/bin/oskel-wizard" >"$scratch/run.log" 2>&1)
status=$?
set -e
cat "$scratch/run.log"
[ $status -eq 0 ] || fail "the installed program ended with status $status (124: no first frame within 60 s)"
grep -q '^first-frame: "Oskel Configuration Wizard" 509x557$' "$scratch/run.log" \
    || fail "the installed program did not paint its 509 x 557 window"
[ -z "$(ls -A "$workdir")" ] || fail "starting the program wrote files: $(ls -A "$workdir")"

echo "-- a fleet through a workbook and back with the installed program"
# The sheet modes load the workbook module from where the package puts it.
fleet=$scratch/fleet
mkdir "$fleet"
printf 'Name,RFID,Network setting,Wi-Fi IP mode,Wi-Fi security type,Wi-Fi SSID\nbay-7,No,Wi-Fi,DHCP,None,depot\n' \
    >"$fleet/depot.csv"
(cd "$fleet" && "$root/usr/bin/oskel-wizard" --fleet depot.csv --output depot >/dev/null \
    && "$root/usr/bin/oskel-wizard" --to-fleet depot --output depot.xlsx >/dev/null \
    && "$root/usr/bin/oskel-wizard" --fleet depot.xlsx --output again >/dev/null) \
    || fail "the installed program could not write and read a workbook"
cmp "$fleet/depot/bay-7/NorvoEVSEConfig" "$fleet/again/bay-7/NorvoEVSEConfig" \
    || fail "the workbook did not give the fleet back"
echo "PASS: the package installs and its program starts"
