# cmake -DFOLDERS=<dir;dir...> -P no_gui_includes.cmake
# The QtCore layers must not reach Qt's GUI modules. Their link lines keep out QtGui's and
# QtWidgets' include folders, but Qt's common include folder still resolves a module-prefixed
# name such as <QtWidgets/QWidget>: this scan refuses those.
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources ${folder}/*.cpp ${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Qt(Gui|Widgets|Quick|Qml|QuickWidgets|OpenGL)/")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "A QtCore layer includes a Qt GUI module:${found}")
endif()
