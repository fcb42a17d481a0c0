# Bash completion for kt47200m: commands, switch names, options and -d devices.
_kt47200m_devices() {
  local d
  for d in /dev/serial/by-id/* /dev/ttyUSB* /dev/ttyACM* /dev/ttyS*; do
    [[ -e $d ]] && printf '%s\n' "$d"
  done
}

_kt47200m() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  }

  local commands="status freq carrier switch reset list free count select delete upload demo state watch ports seq scenario trace help"
  local globals="-d --device -p --port --json -q --quiet --lang --trace --help --version"
  local switches="sk bk dk pilot stereo st1l st1r st2l st2r"

  case $prev in
    -d|--device)
      local IFS=$'\n'
      COMPREPLY=($(compgen -W "$(_kt47200m_devices)" -- "$cur"))
      return ;;
    -p|--port)
      COMPREPLY=($(compgen -W "1 2 3 4 5 6 7 8" -- "$cur"))
      return ;;
    --lang)
      COMPREPLY=($(compgen -W "de en" -- "$cur"))
      return ;;
    --to)
      COMPREPLY=($(compgen -W "binary hex" -- "$cur"))
      return ;;
    -o|--output|--trace)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    --slot|--next|--times|--name|--interval|--count|--first-slot)
      return ;;
  esac

  # The command is the first word that is neither an option nor an option's value.
  local i command="" sub="" position=0
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      -d|--device|-p|--port|--lang|--trace|--slot|--next|--times|--name|--interval|--count|-o|--output|--to|--first-slot) ((i++)) ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then
          command=${words[i]}
        else
          [[ -z $sub ]] && sub=${words[i]}
          ((position++))
        fi ;;
    esac
  done

  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "$globals" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    fi
    return
  fi

  local options="" subcommands="" takes_files=""
  case $command in
    freq|carrier)
      options="--check"
      if [[ $cur != -* ]]; then
        [[ $position -eq 0 ]] && COMPREPLY=($(compgen -W "A B" -- "$cur"))
        return
      fi ;;
    switch)
      options="--check"
      if [[ $cur != -* ]]; then
        case $position in
          0) COMPREPLY=($(compgen -W "$switches" -- "$cur")) ;;
          1) COMPREPLY=($(compgen -W "on off" -- "$cur")) ;;
        esac
        return
      fi ;;
    select)
      options="--check"
      if [[ $cur != -* ]]; then
        [[ $position -eq 0 ]] && COMPREPLY=($(compgen -W "off" -- "$cur"))
        return
      fi ;;
    upload)
      options="--slot --times --next --name --select"
      if [[ $cur != -* ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        return
      fi ;;
    demo)
      options="--slot --times --next --select"
      if [[ $cur != -* && $position -eq 0 ]]; then
        COMPREPLY=($(compgen -W "1 2" -- "$cur"))
        return
      fi ;;
    state)
      [[ $sub == apply ]] && options="--check"
      if [[ $cur != -* || $position -eq 0 ]]; then
        if [[ $position -eq 0 ]]; then
          COMPREPLY=($(compgen -W "save apply" -- "$cur"))
        else
          COMPREPLY=($(compgen -f -- "$cur"))
        fi
        return
      fi ;;
    watch) options="--interval --count" ;;
    seq)
      subcommands="build show convert render" takes_files=1
      case $sub in
        build) options="--output" ;;
        convert) options="--to --skip-incomplete" ;;
        render)
          options="--output --demo --seconds --rate --pilot --stereo --tones --ari --audio
            --pre-emphasis --ari-area --level"
          case $prev in
            --pilot | --stereo)
              COMPREPLY=($(compgen -W "on off" -- "$cur"))
              return ;;
            --pre-emphasis)
              COMPREPLY=($(compgen -W "50 75 off" -- "$cur"))
              return ;;
            --ari-area)
              COMPREPLY=($(compgen -W "A B C D E F" -- "$cur"))
              return ;;
          esac ;;
      esac
      ;;
    trace) subcommands="show" takes_files=1 ;;
    scenario)
      subcommands="build show upload" takes_files=1
      case $sub in
        build) options="--output --first-slot --loop" ;;
        show) options="--first-slot --loop" ;;
        upload) options="--first-slot --loop --replace" ;;
      esac
      ;;
    help)
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      return ;;
  esac
  # Commands with subcommands whose words are files: first the subcommand, then files.
  if [[ -n $subcommands && $position -eq 0 ]]; then
    COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
    return
  fi
  if [[ -n $takes_files && $cur != -* ]]; then
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$cur"))
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options $globals" -- "$cur"))
  fi
}

complete -o filenames -F _kt47200m kt47200m
