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
  [link]=5
  [shell]=6
  [editors]=7 [testmode]=7
  [print]=8 [setting]=8
  [app]=9
)
# Must match the rule in src/CMakeLists.txt.
qt_name='_(dialog|window|widget|view|qt)\.(cpp|h)$'
serial_files=' link/serial_port_qt.h link/serial_port_qt.cpp link/virtual_radio_port_qt.h link/virtual_radio_port_qt.cpp '
paint_files=' print/report_painter_qt.h print/report_painter_qt.cpp '

faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

while IFS= read -r file; do
  folder=${file%%/*}
  if [ -z "${layer[$folder]+set}" ]; then
    fault "$file: folder '$folder' has no layer (add it to the table in docs/architecture.md and here)"
    continue
  fi
  own=${layer[$folder]}
  while IFS= read -r include; do
    target=${include%%/*}
    [ "$target" = "$include" ] && continue  # a header beside the file
    if [ -z "${layer[$target]+set}" ]; then
      fault "$file includes \"$include\": folder '$target' has no layer"
    elif [ "${layer[$target]}" -gt "$own" ]; then
      fault "$file (layer $own, $folder) includes \"$include\" (layer ${layer[$target]}, $target)"
    elif [ "${layer[$target]}" -eq "$own" ] && [ "$target" != "$folder" ]; then
      fault "$file ($folder) includes \"$include\" of '$target', which shares its layer $own"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")

  [ "$folder" = app ] && continue
  uses_qt=$(grep -cE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file")
  if [[ "$serial_files" == *" $file "* ]]; then
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q(Widget|Dialog|Label|Application|Gui|Print|Painter|Font|Color|Push|Layout|Box|Window)' "$file"; then
      fault "$file is in the serial adapter library (Qt Core and SerialPort only) but includes a GUI header"
    fi
  elif [[ "$paint_files" == *" $file "* ]]; then
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q(Widget|Dialog|Label|Application|Print|Push|Layout|Box|Window|Abstract|Main|Message|Check|Combo|Line)' "$file"; then
      fault "$file is in the page device library (Qt Gui only) but includes a Widgets or PrintSupport header"
    fi
  elif [[ "$file" =~ $qt_name ]]; then
    # A file sorted into the Qt view library by its name must use Qt or a Qt
    # header of this project (itself or its .h/.cpp partner: a header may
    # hide Qt behind plain declarations); a model file with such a name would
    # slip out of the model library's no-Qt rule unnoticed.
    pair=("$file")
    for partner in "${file%.*}.h" "${file%.*}.cpp"; do
      [ "$partner" != "$file" ] && [ -f "$partner" ] && pair+=("$partner")
    done
    stem=$(basename "${file%.*}")
    if ! grep -hvF "/$stem.h\"" "${pair[@]}" |
         grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|"[a-z_/]*_(dialog|window|widget|view|qt)\.h")'; then
      fault "$file is named as a Qt view but uses no Qt: rename it (the name puts it into the Qt library)"
    fi
  elif [ "$uses_qt" -gt 0 ]; then
    fault "$file is model code (its name has no Qt view ending) but includes Qt"
  fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$faults" -gt 0 ]; then
  echo "$faults layering fault(s)"
  exit 1
fi
echo "layers: every include points down"
