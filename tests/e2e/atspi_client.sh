# Sourced by the runs read through AT-SPI: Debian's python3 with pyatspi,
# whatever python3 comes first on PATH, in $python; its clients import
# atspi_client.py from this folder (whatever the working directory or
# PYTHONSAFEPATH) and leave no __pycache__ in the source tree. A piece
# missing fails the run with the package that brings it.
python=/usr/bin/python3
PYTHONPATH=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export PYTHONPATH PYTHONDONTWRITEBYTECODE=1
"$python" -c 'import pyatspi' 2>/dev/null \
    || { echo "FAIL: pyatspi is not installed (./test installs python3-pyatspi: scripts/packages.sh)" >&2; exit 1; }
[ -x /usr/libexec/at-spi-bus-launcher ] \
    || { echo "FAIL: at-spi2-core is not installed (./test installs it: scripts/packages.sh)" >&2; exit 1; }
