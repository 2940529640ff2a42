# Sourced by the scripts in tools/: installs from Debian's packages those of the
# packages named that are not installed yet (as root).
installa_mancanti() {
  local mancanti="" p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti="$mancanti $p"
  done
  [ -n "$mancanti" ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086  # one word a package
  apt-get install -y -qq $mancanti
}
