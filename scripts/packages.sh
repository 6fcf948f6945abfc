# Installs the Debian packages a command needs, when they are missing.
# Sourced by ./run and ./test: ensure_packages PACKAGE...
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo)
        else
            echo "Missing Debian packages. Install them, then run this again:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing Debian packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What building and running the wizard needs (QuaZip: the zip container of
# the fleet's .xlsx and .ods sheets; the fonts with the designed faces' metrics).
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libquazip1-qt6-dev
                fonts-liberation fonts-wine fonts-dejavu-core)

# --- What ./test needs besides: the X server, input, screenshots and the
# desktop scale (xrdb) of the end-to-end tests, the accessibility bus and its
# Python client on a private D-Bus session, the screen reader Orca with a
# window manager (openbox) for it to follow the active window, clang with libFuzzer, the
# benchmark library (built, not run), the tools of the installation test
# (lintian; man formats the manual page; the MIME database and gio; zsh, on
# whose search path the completion must lie), bash with bash-completion driven
# on a terminal by python3, and two real spreadsheet
# programs and an independent reader of their files for the fleet's workbooks,
# and the German locale's source, which a sheet test generates a locale from.
TEST_PACKAGES=(xvfb xdotool x11-utils x11-xserver-utils imagemagick clang libclang-rt-14-dev libbenchmark-dev
               at-spi2-core python3-pyatspi dbus orca openbox
               dpkg-dev file desktop-file-utils appstream lintian man-db shared-mime-info libglib2.0-bin
               bash-completion zsh python3 libreoffice-calc-nogui python3-uno python3-openpyxl gnumeric locales)
# What bench/run.sh needs besides.
BENCH_PACKAGES=(hyperfine time python3)
