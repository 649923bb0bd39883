# Shared by the packaging tests: which environment variables the code reads,
# and which ones a manual page documents. Sourced, not run.

# The names read by the C++ sources under the given folders, one a line. A
# name that ends in "_" is a prefix (ZORBLIN_DRIVE_ + a drive letter). Reads
# with a literal name are taken as they stand; where a file reads a variable
# named by a table or a loop, every all-capital string literal of that file
# counts.
environment_names_read() {
  local file
  local read_call='(getenv|EnvironmentValue|[Ee]nvironment[A-Za-z_]*\.Get)\('
  for file in $(find "$@" -name '*.cpp' -o -name '*.h' | sort); do
    grep -oE "${read_call}(std::string\\()?\"[A-Z][A-Z0-9_]*\"" "$file" | grep -oE '"[A-Z][A-Z0-9_]*"' | tr -d '"'
    if grep -qE "${read_call}(std::string\\()?[a-z]" "$file"; then
      grep -oE '"[A-Z][A-Z0-9_]+"' "$file" | tr -d '"'
    fi
  done | sort -u
}

# The names a manual page lists in its ENVIRONMENT section (the tags of its
# .TP items), one a line.
environment_names_documented() {
  awk '
    /^\.SH / { inside = ($0 ~ /^\.SH ENVIRONMENT/) ; next }
    inside && /^\.TP/ { tag = 1; next }
    inside && tag { tag = 0; gsub(/[",]/, " "); for (i = 2; i <= NF; i++) if ($i ~ /^[A-Z][A-Z0-9_]+$/) print $i }
  ' "$1" | sort -u
}

# Succeeds when a name read by the code is among the documented ones; a
# prefix is documented as the prefix followed by a placeholder letter.
is_documented() {
  local name=$1 documented=$2
  if [[ $name == *_ ]]; then
    grep -qE "^${name}[A-Z]$" <<<"$documented"
  else
    grep -qx "$name" <<<"$documented"
  fi
}
