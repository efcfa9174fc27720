# Lists the files an install of MIVO must hold, relative to the install prefix, one a
# line and sorted. Sourced by the packaging tests, with SOURCE_DIR and PROGRAMS set.
expected_files() {
  {
    local program file
    for program in $PROGRAMS; do
      echo "bin/$program"
      echo "share/man/man1/$program.1.gz"
    done
    case " $PROGRAMS " in *" mivo "*)
      echo "share/bash-completion/completions/mivo" ;;
    esac
    case " $PROGRAMS " in *" mivowf "*)
      echo "share/applications/mivowf.desktop"
      echo "share/icons/hicolor/scalable/apps/mivowf.svg" ;;
    esac
    (cd "$SOURCE_DIR/examples" && find . -type f | sed 's|^\./|share/doc/mivo/|')
    echo "share/doc/mivo/copyright"
  } | LC_ALL=C sort
}
