#!/usr/bin/env bash
# Fails when a source file under src/ includes a header of a higher layer, when
# a folder has no layer, or when a file breaks the library rule (model code
# includes Qt; a file sorted into a Qt library by its name uses no Qt at all).
# The layer table is the one in docs/architecture.md; keep the two together.
#   check_layers.sh <src folder>
set -u
src=${1:?usage: check_layers.sh <src folder>}
cd "$src" || exit 2

# Layer of each folder, lowest first. A file may include headers of its own
# folder and of lower layers; folders that share a layer stand side by side
# and include none of each other.
declare -A layer=(
  [core]=0
  [text]=1
  [signalling]=2
  [config]=3
  [files]=4
  [link]=5 [textconfig]=5
  [shell]=6
  [editors]=7 [testmode]=7
  [print]=8 [setting]=8
  [app]=9 [testing]=9
)
# testing holds test doubles (tolvaro_testing) for tests, benchmarks, fuzz
# targets and tools: it stands beside app, so no folder of the programs may
# include it. Like the model library it uses no Qt.
# Must match the rule in src/CMakeLists.txt.
qt_name='_(dialog|window|widget|view|qt)\.(cpp|h)$'
serial_files=' link/serial_port_qt.h link/serial_port_qt.cpp link/virtual_radio_port_qt.h link/virtual_radio_port_qt.cpp '
paint_files=' print/report_painter_qt.h print/report_painter_qt.cpp '

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

# Every #include line of every file, read once (a process per file is slow on
# a busy machine): the project's own headers ("...") and Qt's (<Q...>).
declare -A own_includes qt_includes
files=()
while IFS= read -r file; do
  files+=("$file")
  own_includes[$file]=""
  qt_includes[$file]=""
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]*)[">]'
while IFS= read -r hit; do
  file=${hit%%:*}
  line=${hit#*:}
  [[ "$line" =~ $include_line ]] || continue
  if [ "${BASH_REMATCH[1]}" = '"' ]; then
    own_includes[$file]+="${BASH_REMATCH[2]}"$'\n'
  elif [[ "${BASH_REMATCH[2]}" == Q* ]]; then
    qt_includes[$file]+="${BASH_REMATCH[2]}"$'\n'
  fi
done < <(grep -rE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' . | sed 's#^\./##')

serial_gui='^Q(Widget|Dialog|Label|Application|Gui|Print|Painter|Font|Color|Push|Layout|Box|Window)'
paint_widgets='^Q(Widget|Dialog|Label|Application|Print|Push|Layout|Box|Window|Abstract|Main|Message|Check|Combo|Line)'
qt_view_header='_(dialog|window|widget|view|qt)\.h$'

for file in "${files[@]}"; do
  folder=${file%%/*}
  if [ -z "${layer[$folder]+set}" ]; then
    fault "$file: folder '$folder' has no layer (add it to the table in docs/architecture.md and here)"
    continue
  fi
  own=${layer[$folder]}
  while IFS= read -r include; do
    [ -z "$include" ] && continue
    target=${include%%/*}
    [ "$target" = "$include" ] && continue  # a header beside the file
    if [ -z "${layer[$target]+set}" ]; then
      fault "$file includes \"$include\": folder '$target' has no layer"
    elif [ "${layer[$target]}" -gt "$own" ]; then
      fault "$file (layer $own, $folder) includes \"$include\" (layer ${layer[$target]}, $target)"
    elif [ "${layer[$target]}" -eq "$own" ] && [ "$target" != "$folder" ]; then
      fault "$file ($folder) includes \"$include\" of '$target', which shares its layer $own"
    fi
  done <<<"${own_includes[$file]}"

  [ "$folder" = app ] && continue
  qt=${qt_includes[$file]}
  if [ "$folder" = testing ]; then
    [ -n "$qt" ] && fault "$file is in the test doubles library, which uses no Qt, but includes Qt"
  elif [[ "$serial_files" == *" $file "* ]]; then
    if grep -qE "$serial_gui" <<<"$qt"; then
      fault "$file is in the serial adapter library (Qt Core and SerialPort only) but includes a GUI header"
    fi
  elif [[ "$paint_files" == *" $file "* ]]; then
    if grep -qE "$paint_widgets" <<<"$qt"; then
      fault "$file is in the page device library (Qt Gui only) but includes a Widgets or PrintSupport header"
    fi
  elif [[ "$file" =~ $qt_name ]]; then
    # A file sorted into the Qt view library by its name must use Qt or a Qt
    # header of this project (itself or its .h/.cpp partner: a header may
    # hide Qt behind plain declarations); a model file with such a name would
    # slip out of the model library's no-Qt rule unnoticed.
    stem=${file##*/}
    stem=${stem%.*}
    uses_qt=0
    for partner in "$file" "${file%.*}.h" "${file%.*}.cpp"; do
      [ -n "${own_includes[$partner]+set}" ] || continue
      [ -n "${qt_includes[$partner]}" ] && uses_qt=1
      while IFS= read -r include; do
        [[ "$include" =~ $qt_view_header && "$include" != */"$stem.h" && "$include" != "$stem.h" ]] && uses_qt=1
      done <<<"${own_includes[$partner]}"
    done
    [ "$uses_qt" -eq 1 ] ||
      fault "$file is named as a Qt view but uses no Qt: rename it (the name puts it into the Qt library)"
  elif [ -n "$qt" ]; then
    fault "$file is model code (its name has no Qt view ending) but includes Qt"
  fi
done

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers: every include points down"
