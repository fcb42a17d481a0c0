#!/usr/bin/env zsh
# Completes command lines with cli/completion/_kt47200m as zsh's completion system would
# call it, and compares. compadd and _files are stand-ins that collect the candidates;
# zsh itself keeps those that begin with the word being completed.
# Usage: completion_zsh_test.zsh COMPLETION BASH_COMPLETION SWITCH_TABLE
emulate -L zsh
setopt extended_glob
completion=$1 bash_completion=$2 switch_table=$3
functions[_kt47200m]=$(<$completion)
integer failures=0

typeset -a offered
compadd() {
  while [[ $1 == -* && $1 != -- ]]; do shift; done
  [[ $1 == -- ]] && shift
  offered+=("$@")
}
_files() { offered+=("<files>"); }

# check "expected words" word...: the last word is the one being completed.
check() {
  local expected=$1
  shift
  local -a words
  words=(kt47200m "$@")
  local CURRENT=${#words}
  offered=()
  _kt47200m
  local prefix=${words[CURRENT]}
  local got=${(j: :)${(o)${(M)offered:#${(b)prefix}*}}}
  if [[ $got != $expected ]]; then
    print -r -- "FAIL: kt47200m $*|  expected [$expected] got [$got]"
    ((failures++))
  fi
}

# The cases every shell's completion meets.
local line expected word
local -a case_words
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  expected=${${line#*=>}# }
  case_words=()
  for word in ${=${line%%=>*}}; do
    [[ $word == '""' ]] && word=
    case_words+=("$word")
  done
  check "$expected" "${case_words[@]}"
done <${completion:h:h}/tests/completion_cases.txt

# The switch names of the project's table, the commands of the bash completion.
switches=${(L)${(j: :)${(o)${(f)"$(grep -v '^#' $switch_table | tail -n +2 | cut -d, -f2)"}}}}
check "$switches" switch ""
bash_commands=$(sed -n 's/^ *local commands="\(.*\)"$/\1/p' $bash_completion)
[[ -n $bash_commands ]] || { print "FAIL: no command list in $bash_completion"; exit 1 }
local -a sorted_commands
sorted_commands=(${(o)${=bash_commands}})
check "${(j: :)sorted_commands}" ""
check "<files>" upload ""
check "<files>" seq show ""
check "/dev/ttyS0" -d /dev/ttyS0

if ((failures)); then
  print "$failures completion case(s) failed"
  exit 1
fi
print "all zsh completion cases passed"
